// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/observer_records.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "files/csv_reader.h"
#include "io/whole_file.h"

namespace quorvel::files {

namespace {

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
constexpr int ShownLength = 20;  // of a refused catch in a message
constexpr qint64 ReadPieceBytes = 64 * 1024;

QByteArrayView TrimBlanks(QByteArrayView text) {
  while (!text.isEmpty() && text.front() == ' ') text = text.sliced(1);
  while (!text.isEmpty() && text.back() == ' ') text.chop(1);
  return text;
}

bool NamesCatch(QByteArrayView field) {
  return TrimBlanks(field).compare(QByteArrayView("catch"), Qt::CaseInsensitive) == 0;
}

// A field as a message shows it: quoted, control characters escaped, and cut
// when long.
QString Shown(QByteArrayView field) {
  // Four bytes a character at most: enough of a long field to show.
  const qsizetype shownBytes = std::min<qsizetype>(field.size(), 4 * ShownLength);
  QString text = QString::fromUtf8(field.first(shownBytes));
  const bool cut = text.size() > ShownLength || shownBytes < field.size();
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

QString CsvFaultReason(CsvFault::Kind kind) {
  switch (kind) {
    case CsvFault::Kind::QuoteOutOfPlace: return QStringLiteral("a quote out of place");
    case CsvFault::Kind::QuoteNotClosed: return QStringLiteral("a quoted field is not closed");
    case CsvFault::Kind::RecordTooLong: return QStringLiteral("a record longer than %1 MiB").arg(MostRecordBytes >> 20);
    case CsvFault::Kind::TooLarge: break;
  }
  return QStringLiteral("a field too large to read");
}

// The header read under one of the separators: how many of its fields name
// the catch, and which.
class HeaderUnder {
 public:
  HeaderUnder(char separator, int firstLine)
      : separator_(separator),
        reader_(
            separator,
            [this](std::size_t column, QByteArrayView text) {
              if (!NamesCatch(text)) return;
              ++named_;
              column_ = column;
            },
            [](int) { return false; }, firstLine) {}

  void Read(QByteArrayView bytes) { reader_.Read(bytes); }
  void Finish() { reader_.Finish(); }
  bool Done() const { return reader_.Stopped(); }
  const std::optional<CsvFault>& Fault() const { return reader_.Fault(); }
  int Named() const { return named_; }
  std::size_t Column() const { return column_; }
  char Separator() const { return separator_; }

 private:
  char separator_;
  int named_ = 0;
  std::size_t column_ = 0;
  CsvReader reader_;
};

// The file read as it streams past: the first bytes for a UTF-16 mark or
// a UTF-8 one, then the header (held until every separator has read it,
// no more than a record's bytes), then the records with only their catch
// kept. The first fault in the order of the bytes ends the reading.
class RecordsReader {
 public:
  explicit RecordsReader(const QString& file) : file_(file) {}

  // False once a fault has ended the reading.
  bool Read(QByteArrayView bytes) {
    if (fault_) return false;
    digest_.addData(bytes);
    if (start_.has_value()) {
      // The marks are looked for once three bytes are in, or at the end.
      const qsizetype taken = std::min<qsizetype>(bytes.size(), Utf8Mark.size() - start_->size());
      start_->append(bytes.first(taken));
      bytes = bytes.sliced(taken);
      if (start_->size() < Utf8Mark.size()) return true;
      if (!TakeStart()) return false;
    }
    return ReadText(bytes);
  }

  std::variant<ObserverCounts, LineFault> Finish() {
    if (!fault_ && start_.has_value()) TakeStart();
    if (!fault_ && !records_) {
      if (headers_.empty()) {
        SetFault(1, QStringLiteral("no column is named catch"));  // nothing but blanks
      } else {
        for (const auto& header : headers_) header->Finish();
        TakeHeader();
      }
    }
    if (!fault_) {
      records_->Finish();
      if (records_->Fault()) SetFault(records_->Fault()->line, CsvFaultReason(records_->Fault()->kind));
    }
    if (fault_) return *fault_;
    if (counts_.records == 0) return LineFault{file_, headerLine_, QStringLiteral("no records below the header")};
    counts_.sha256 = digest_.result().toHex().toStdString();
    return counts_;
  }

 private:
  bool TakeStart() {
    const QByteArray start = *std::exchange(start_, std::nullopt);
    if (start.startsWith(QByteArrayView("\xFF\xFE")) || start.startsWith(QByteArrayView("\xFE\xFF"))) {
      return SetFault(1, QStringLiteral("the file is UTF-16 text; save it as UTF-8"));
    }
    if (!start.startsWith(Utf8Mark)) return ReadText(start);
    textBytes_ = Utf8Mark.size();
    return ReadText(QByteArrayView(start).sliced(Utf8Mark.size()));
  }

  // The text after any mark: NUL bytes and the size are checked here, the
  // rest is the readers' work.
  bool ReadText(QByteArrayView bytes) {
    while (!bytes.isEmpty() && !fault_) {
      const qsizetype room = MostObserverFileBytes - textBytes_;
      const qsizetype nul = bytes.first(std::min(bytes.size(), room)).indexOf('\0');
      const qsizetype clean = nul >= 0 ? nul : std::min(bytes.size(), room);
      if (!Take(bytes.first(clean))) return false;
      textBytes_ += clean;
      bytes = bytes.sliced(clean);
      if (bytes.isEmpty()) break;
      // The next byte is a NUL or one too many.
      return SetFault(line_, nul >= 0 ? QStringLiteral("a NUL byte, as in UTF-16 text; save the file as UTF-8")
                                      : io::LargerThan(MostObserverFileBytes));
    }
    return !fault_;
  }

  // Clean bytes to whichever reader's turn it is.
  bool Take(QByteArrayView bytes) {
    if (records_) {
      CountLines(bytes);
      return ReadRecords(bytes);
    }
    if (headers_.empty()) {
      // Blank lines before the header are no part of it.
      const auto first = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c != ' ' && c != '\n' && c != '\r'; });
      const qsizetype blanks = first - bytes.begin();
      CountLines(bytes.first(blanks));
      bytes = bytes.sliced(blanks);
      if (bytes.isEmpty()) return true;
      headerLine_ = line_;
      for (char separator : {',', ';', '\t'}) headers_.push_back(std::make_unique<HeaderUnder>(separator, headerLine_));
    }
    CountLines(bytes);
    heldHeader_.append(bytes);
    for (const auto& header : headers_) {
      if (!header->Done()) header->Read(bytes);
    }
    if (std::all_of(headers_.begin(), headers_.end(), [](const auto& header) { return header->Done(); })) {
      return TakeHeader();
    }
    return true;
  }

  // Every separator has read the header: the one under which it names
  // exactly one catch column is the file's, and the records are read from
  // the header on.
  bool TakeHeader() {
    bool twice = false;
    bool splits = false;
    const CsvFault* fault = nullptr;
    const HeaderUnder* chosen = nullptr;
    for (const auto& header : headers_) {
      if (header->Fault()) {
        // A header that cannot be split at this separator names nothing
        // under it.
        if (!fault) fault = &*header->Fault();
        continue;
      }
      splits = true;
      if (header->Named() == 1 && !chosen) chosen = header.get();
      twice = twice || header->Named() > 1;
    }
    if (!chosen) {
      if (twice) return SetFault(headerLine_, QStringLiteral("more than one column is named catch"));
      // Split by no separator, the header's fault is the news.
      if (!splits && fault) return SetFault(fault->line, CsvFaultReason(fault->kind));
      return SetFault(headerLine_, QStringLiteral("no column is named catch"));
    }
    catchColumn_ = chosen->Column();
    const char separator = chosen->Separator();
    records_.emplace(
        separator,
        [this](std::size_t column, QByteArrayView text) {
          if (column != catchColumn_) return;
          catchText_ = text.toByteArray();
          hasCatch_ = true;
        },
        [this](int line) { return TakeRecord(line); }, headerLine_);
    const QByteArray held = std::exchange(heldHeader_, QByteArray());
    headers_.clear();
    return ReadRecords(held);
  }

  bool ReadRecords(QByteArrayView bytes) {
    if (records_->Read(bytes) || fault_) return !fault_;
    if (records_->Fault()) return SetFault(records_->Fault()->line, CsvFaultReason(records_->Fault()->kind));
    return false;
  }

  bool TakeRecord(int line) {
    const bool hasCatch = std::exchange(hasCatch_, false);
    if (!headerTaken_) {
      headerTaken_ = true;
      return true;
    }
    if (++counts_.records > MaxRecords) return !SetFault(line, QStringLiteral("more than %1 records").arg(MaxRecords));
    const auto catch_ = CatchOf(hasCatch ? QByteArrayView(catchText_) : QByteArrayView());
    if (const auto* refusal = std::get_if<CatchRefusal>(&catch_)) return !SetFault(line, refusal->reason, refusal->note);
    const int animals = std::get<int>(catch_);
    if (animals == 0) return true;
    if (++counts_.hauls[animals - 1] > MaxHaulsPerCatch) {
      return !SetFault(line, QStringLiteral("more than %1 hauls caught %2").arg(MaxHaulsPerCatch).arg(animals));
    }
    return true;
  }

  // The physical line the next byte lies on, kept up to date as bytes pass.
  void CountLines(QByteArrayView bytes) {
    for (char c : bytes) {
      if (c == '\r' || (c == '\n' && !afterCarriageReturn_)) ++line_;
      afterCarriageReturn_ = c == '\r';
    }
  }

  // Always false, so that a reader can end with `return SetFault(...)`.
  bool SetFault(int line, const QString& reason, const QString& note = {}) {
    if (!fault_) fault_ = LineFault{file_, line, reason, note};
    return false;
  }

  QString file_;
  QCryptographicHash digest_{QCryptographicHash::Sha256};
  std::optional<QByteArray> start_ = QByteArray();
  qsizetype textBytes_ = 0;
  int line_ = 1;
  bool afterCarriageReturn_ = false;
  std::optional<LineFault> fault_;

  int headerLine_ = 1;
  std::vector<std::unique_ptr<HeaderUnder>> headers_;
  QByteArray heldHeader_;

  std::optional<CsvReader> records_;
  std::size_t catchColumn_ = 0;
  bool headerTaken_ = false;
  QByteArray catchText_;  // of the record being read
  bool hasCatch_ = false;
  ObserverCounts counts_;
};

}  // namespace

std::variant<ObserverCounts, LineFault> ParseObserverRecords(QByteArrayView bytes, const QString& file) {
  RecordsReader reader(file);
  while (!bytes.isEmpty()) {
    const qsizetype piece = std::min<qsizetype>(bytes.size(), ReadPieceBytes);
    if (!reader.Read(bytes.first(piece))) break;
    bytes = bytes.sliced(piece);
  }
  return reader.Finish();
}

std::variant<ObserverCounts, LineFault> ReadObserverRecords(QIODevice& in, const QString& file, qint64 pieceBytes) {
  RecordsReader reader(file);
  QByteArray piece(std::max<qint64>(pieceBytes, 1), Qt::Uninitialized);
  for (;;) {
    const qint64 got = in.read(piece.data(), piece.size());
    if (got < 0) return LineFault{file, 1, QStringLiteral("cannot be read: %1").arg(in.errorString())};
    if (got == 0 || !reader.Read(QByteArrayView(piece.constData(), got))) break;
  }
  return reader.Finish();
}

std::variant<ObserverCounts, LineFault> ReadObserverRecords(const QString& file) {
  // Qt warns on standard error about a file without a name; our message
  // is the one line said.
  if (file.isEmpty()) return LineFault{file, 1, QStringLiteral("cannot be read: no file name given")};
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return LineFault{file, 1, QStringLiteral("cannot be read: %1").arg(in.errorString())};
  }
  return ReadObserverRecords(in, file);
}

CountBoxTexts BoxTexts(const ObserverCounts& counts) {
  CountBoxTexts texts;
  for (int k = 0; k < MaxCatch; ++k) texts.counts[k] = std::to_string(counts.hauls[k]);
  texts.allHauls = std::to_string(counts.records);
  return texts;
}

}  // namespace quorvel::files
