// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV layer under the observer files: whatever the bytes, the fields
// and record ends come out the same whether the text arrives whole or in
// pieces, columns count up from 0 in each record, and a record never starts
// above the one before it nor below the text's last line.
#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <string>

#include "checks/byte_reader.h"
#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "files/csv_reader.h"

namespace quorvel::fuzz {

namespace {

struct Transcript {
  std::string events;
  std::string fault;
};

// Every field and record end in order, then the fault if one was met.
Transcript Read(const QByteArray& text, char separator, qsizetype pieceBytes, bool stopAtSecondRecord) {
  Transcript transcript;
  std::size_t nextColumn = 0;
  int lastLine = 0;
  int records = 0;
  const int lines = static_cast<int>(text.count('\n') + text.count('\r')) + 1;
  files::CsvReader reader(
      separator,
      [&](std::size_t column, QByteArrayView field) {
        Require(column == nextColumn, "column " + std::to_string(column) + " after " + std::to_string(nextColumn));
        ++nextColumn;
        transcript.events += std::to_string(column) + ":" + field.toByteArray().toStdString() + "\x1f";
      },
      [&](int line) {
        Require(line >= std::max(lastLine, 1) && line <= lines,
                "a record on line " + std::to_string(line) + " after line " + std::to_string(lastLine));
        lastLine = line;
        nextColumn = 0;
        transcript.events += "|" + std::to_string(line) + "\x1e";
        return !(stopAtSecondRecord && ++records == 2);
      });
  for (qsizetype at = 0; at < text.size() && !reader.Stopped(); at += pieceBytes) {
    reader.Read(QByteArrayView(text).sliced(at, std::min(pieceBytes, text.size() - at)));
  }
  if (!reader.Stopped()) reader.Finish();
  if (const auto& fault = reader.Fault()) {
    Require(fault->line >= 1 && fault->line <= lines, "a fault on line " + std::to_string(fault->line));
    transcript.fault = std::to_string(static_cast<int>(fault->kind)) + "@" + std::to_string(fault->line);
  }
  return transcript;
}

}  // namespace

void CheckCsvRecords(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  // The separators observer files are read under.
  constexpr char Separators[] = {',', ';', '\t'};
  const char separator = Separators[input.Below(sizeof Separators)];
  const qsizetype pieceBytes = 1 + input.Below(64);
  const bool stop = input.Below(2) == 1;
  const QByteArray text = QByteArray::fromStdString(input.Rest());

  const Transcript whole = Read(text, separator, std::max<qsizetype>(text.size(), 1), stop);
  const Transcript pieces = Read(text, separator, pieceBytes, stop);
  Require(pieces.events == whole.events && pieces.fault == whole.fault,
          "read in pieces of " + std::to_string(pieceBytes) + " bytes differs from the text read whole");
}

}  // namespace quorvel::fuzz
