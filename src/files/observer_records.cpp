// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/observer_records.h"

#include <QFile>

#include <algorithm>
#include <optional>

#include "files/csv_reader.h"

namespace quorvel::files {

namespace {

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
constexpr int ShownLength = 20;  // of a refused catch in a message

QByteArrayView TrimBlanks(QByteArrayView text) {
  while (!text.isEmpty() && text.front() == ' ') text = text.sliced(1);
  while (!text.isEmpty() && text.back() == ' ') text.chop(1);
  return text;
}

bool NamesCatch(const QByteArray& field) {
  return TrimBlanks(field).compare(QByteArrayView("catch"), Qt::CaseInsensitive) == 0;
}

int LineOf(QByteArrayView text, qsizetype index) {
  int line = 1;
  for (qsizetype i = 0; i < index; ++i)
    if (EndsLine(text, i)) ++line;
  return line;
}

// A field as a message shows it: quoted, control characters escaped, and cut
// when long.
QString Shown(QByteArrayView field) {
  QString text = QString::fromUtf8(field);
  const bool cut = text.size() > ShownLength;
  if (cut) text.truncate(text.at(ShownLength - 1).isHighSurrogate() ? ShownLength - 1 : ShownLength);
  QString shown = QStringLiteral("\"");
  for (QChar c : text) {
    if (c == u'\t') shown += QStringLiteral("\\t");
    else if (c == u'\n') shown += QStringLiteral("\\n");
    else if (c == u'\r') shown += QStringLiteral("\\r");
    else if (c.unicode() < 0x20 || c.unicode() == 0x7F) shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    else shown += c;
  }
  if (cut) shown += QStringLiteral("...");
  return shown + u'"';
}

// Why a record's catch is none, and what the user needs to know to mend it.
struct CatchRefusal {
  QString reason;
  QString note = {};
};

// The catch of one record, 0 to 15, or why it is none.
std::variant<int, CatchRefusal> CatchOf(QByteArrayView field) {
  const QByteArrayView digits = TrimBlanks(field);
  if (digits.isEmpty()) return CatchRefusal{QStringLiteral("the catch is empty")};
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return CatchRefusal{QStringLiteral("the catch %1 is not a whole number").arg(Shown(field))};
    if (value <= MaxCatch) value = value * 10 + (c - '0');  // stops growing once too large
  }
  if (value > MaxCatch)
    return CatchRefusal{QStringLiteral("the catch %1 is above %2").arg(Shown(field)).arg(MaxCatch),
                        QStringLiteral("the program counts up to %1 animals per haul").arg(MaxCatch)};
  return value;
}

struct Header {
  char separator = ',';
  std::size_t catchColumn = 0;
};

// The separator under which the header names exactly one catch column.
std::variant<Header, QString> FindHeader(QByteArrayView text) {
  bool twice = false;
  for (char separator : {',', ';', '\t'}) {
    int named = 0;
    std::size_t column = 0;
    const auto fault = ReadCsvRecords(text, separator, [&](const CsvRecord& header) {
      for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (!NamesCatch(header.fields[i])) continue;
        ++named;
        column = i;
      }
      return false;
    });
    // A header that cannot be split at this separator names nothing under it.
    if (fault) continue;
    if (named == 1) return Header{separator, column};
    twice = twice || named > 1;
  }
  return twice ? QStringLiteral("more than one column is named catch") : QStringLiteral("no column is named catch");
}

QString CsvFaultReason(CsvFault::Kind kind) {
  switch (kind) {
    case CsvFault::Kind::QuoteOutOfPlace: return QStringLiteral("a quote out of place");
    case CsvFault::Kind::QuoteNotClosed: return QStringLiteral("a quoted field is not closed");
    case CsvFault::Kind::TooLarge: break;
  }
  return QStringLiteral("a field too large to read");
}

}  // namespace

std::variant<ObserverCounts, LineFault> ParseObserverRecords(QByteArrayView bytes, const QString& file) {
  const auto fault = [&file](int line, const QString& reason) { return LineFault{file, line, reason}; };
  if (bytes.startsWith(QByteArrayView("\xFF\xFE")) || bytes.startsWith(QByteArrayView("\xFE\xFF")))
    return fault(1, QStringLiteral("the file is UTF-16 text; save it as UTF-8"));
  if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
    return fault(LineOf(bytes, nul), QStringLiteral("a NUL byte, as in UTF-16 text; save the file as UTF-8"));
  const QByteArrayView text = bytes.startsWith(Utf8Mark) ? bytes.sliced(Utf8Mark.size()) : bytes;

  const auto header = FindHeader(text);
  if (const auto* reason = std::get_if<QString>(&header)) {
    // The header is the first line that holds more than blanks.
    const auto first = std::find_if(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\n' && c != '\r'; });
    return fault(LineOf(text, first - text.begin()), *reason);
  }
  const auto [separator, catchColumn] = std::get<Header>(header);

  ObserverCounts counts;
  int headerLine = 0;
  std::optional<LineFault> recordFault;
  const auto csvFault = ReadCsvRecords(text, separator, [&](const CsvRecord& record) {
    if (headerLine == 0) {
      headerLine = record.line;
      return true;
    }
    if (++counts.records > MaxRecords) {
      recordFault = fault(record.line, QStringLiteral("more than %1 records").arg(MaxRecords));
      return false;
    }
    static const QByteArray missing;
    const auto catch_ = CatchOf(catchColumn < record.fields.size() ? record.fields[catchColumn] : missing);
    if (const auto* refusal = std::get_if<CatchRefusal>(&catch_)) {
      recordFault = fault(record.line, refusal->reason);
      recordFault->note = refusal->note;
      return false;
    }
    const int animals = std::get<int>(catch_);
    if (animals == 0) return true;
    if (++counts.hauls[animals - 1] > MaxHaulsPerCatch) {
      recordFault = fault(record.line, QStringLiteral("more than %1 hauls caught %2").arg(MaxHaulsPerCatch).arg(animals));
      return false;
    }
    return true;
  });
  if (recordFault) return *recordFault;
  if (csvFault) return fault(csvFault->line, CsvFaultReason(csvFault->kind));
  if (counts.records == 0) return fault(headerLine, QStringLiteral("no records below the header"));
  return counts;
}

std::variant<ObserverCounts, LineFault> ReadObserverRecords(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return LineFault{file, 1, QStringLiteral("cannot be read: %1").arg(in.errorString())};
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError)
    return LineFault{file, 1, QStringLiteral("cannot be read: %1").arg(in.errorString())};
  return ParseObserverRecords(bytes, file);
}

CountBoxTexts BoxTexts(const ObserverCounts& counts) {
  CountBoxTexts texts;
  for (int k = 0; k < MaxCatch; ++k) texts.counts[k] = std::to_string(counts.hauls[k]);
  texts.allHauls = std::to_string(counts.records);
  return texts;
}

}  // namespace quorvel::files
