// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a CSV text (RFC 4180 quoting) as the text streams past,
// each record with the physical line on which it starts. A thin layer over
// libcsv, which knows the quoting rules but not where a record lies in the
// text; nothing but the field at hand is held.
#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

struct csv_parser;

namespace quorvel::files {

// The most bytes one record may take, its line end not counted.
inline constexpr qsizetype MostRecordBytes = qsizetype{1} << 20;

struct CsvFault {
  enum class Kind { QuoteOutOfPlace, QuoteNotClosed, RecordTooLong, TooLarge };
  Kind kind;
  int line;  // where the record holding it starts
};

class CsvReader {
 public:
  // A field as written, quotes undone, blanks around an unquoted field
  // dropped; `column` counts from 0 in each record.
  using Field = std::function<void(std::size_t column, QByteArrayView text)>;
  // The end of a record that started on `line`; false stops the reading.
  using RecordEnd = std::function<bool(int line)>;

  // Fields are split at `separator` outside quotes. Line ends are LF, CRLF
  // or a lone CR; lines holding nothing but blanks are no records. The
  // text's first byte lies on `firstLine`.
  CsvReader(char separator, Field field, RecordEnd recordEnd, int firstLine = 1);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Takes the next bytes of the text, piece by piece as they come; false
  // once the reading has stopped, at a record end that asked so or at the
  // first fault (records before it have been handed on).
  bool Read(QByteArrayView bytes);
  // The text has ended: a last record without a line end is handed on,
  // and a quoted field still open is a fault.
  void Finish();

  bool Stopped() const { return stopped_; }
  const std::optional<CsvFault>& Fault() const { return fault_; }

 private:
  static void EndField(void* text, std::size_t size, void* self);
  static void EndRecord(int, void* self);
  bool Parse(const char* bytes, std::size_t size);
  void SetFault(CsvFault::Kind kind);
  void CountLine(char c);

  std::unique_ptr<csv_parser> parser_;
  Field field_;
  RecordEnd recordEnd_;
  int line_;
  bool afterCarriageReturn_ = false;
  bool inRecord_ = false;
  int recordLine_ = 0;
  qsizetype recordBytes_ = 0;
  std::size_t column_ = 0;
  bool stopped_ = false;
  std::optional<CsvFault> fault_;
};

}  // namespace quorvel::files
