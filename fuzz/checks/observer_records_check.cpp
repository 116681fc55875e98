// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an observer records file: read whole and read in pieces of
// any size, the same answer; a fault names a line of the file; counts stay
// within what the boxes hold.
#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <string>
#include <variant>

#include "checks/byte_reader.h"
#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "files/observer_records.h"

namespace quorvel::fuzz {

namespace {

const QString FileName = QStringLiteral("data.csv");

// The physical lines of the text: line ends counted (CRLF as one), and a
// last line without one; an empty text has its one, empty, line.
int LinesOf(const QByteArray& text) {
  int lines = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool endsLine = text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (endsLine && i + 1 < text.size()) ++lines;
  }
  return lines;
}

std::string Described(const std::variant<files::ObserverCounts, files::LineFault>& reading) {
  if (const auto* fault = std::get_if<files::LineFault>(&reading)) return "fault \"" + fault->Message().toStdString() + "\"";
  const auto& counts = std::get<files::ObserverCounts>(reading);
  std::string text = "counts";
  for (int hauls : counts.hauls) text += " " + std::to_string(hauls);
  return text + " of " + std::to_string(counts.records) + " records";
}

}  // namespace

void CheckObserverRecords(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const int pieceBytes = 1 + input.Below(64);
  const QByteArray text = QByteArray::fromStdString(input.Rest());

  const auto whole = files::ParseObserverRecords(text, FileName);
  QBuffer buffer;
  buffer.setData(text);
  buffer.open(QIODevice::ReadOnly);
  const auto pieces = files::ReadObserverRecords(buffer, FileName, pieceBytes);
  Require(Described(pieces) == Described(whole), "read in pieces of " + std::to_string(pieceBytes) + " bytes: " +
                                                      Described(pieces) + "; read whole: " + Described(whole));

  if (const auto* fault = std::get_if<files::LineFault>(&whole)) {
    const int lines = LinesOf(text);
    Require(fault->line >= 1 && fault->line <= lines,
            Described(whole) + ": the file has " + std::to_string(lines) + " lines");
    Require(fault->file == FileName && !fault->reason.isEmpty(), Described(whole) + ": no file or no reason");
    for (QChar c : fault->reason) Require(c.unicode() >= 0x20, Described(whole) + ": a control character");
    return;
  }
  const auto& counts = std::get<files::ObserverCounts>(whole);
  Require(counts.records >= 1 && counts.records <= files::MaxRecords, Described(whole) + ": records out of range");
  int withCatches = 0;
  for (int hauls : counts.hauls) {
    Require(hauls >= 0 && hauls <= files::MaxHaulsPerCatch, Described(whole) + ": hauls out of range");
    withCatches += hauls;
  }
  Require(withCatches <= counts.records, Described(whole) + ": more hauls with catches than records");
  // Each record is one line end at least, the header one more.
  Require(counts.records < LinesOf(text), Described(whole) + ": more records than lines below the header");
}

}  // namespace quorvel::fuzz
