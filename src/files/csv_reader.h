// SPDX-License-Identifier: GPL-3.0-or-later
// Records of a CSV text (RFC 4180 quoting), each with the physical line on
// which it starts. A thin layer over libcsv, which knows the quoting rules
// but not where a record lies in the file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

namespace quorvel::files {

struct CsvRecord {
  int line = 0;                     // physical line of its first character, the text's first line is 1
  std::vector<QByteArray> fields;   // as written, quotes undone, blanks around unquoted fields dropped
};

struct CsvFault {
  enum class Kind { QuoteOutOfPlace, QuoteNotClosed, TooLarge };
  Kind kind;
  int line;  // where the record holding it starts
};

// Reads `text` record by record, fields split at `separator` outside quotes,
// and hands each record to `take` until it returns false. Line ends are LF,
// CRLF or a lone CR; lines holding nothing but blanks are no records. A
// quoting fault stops the reading; records before it have been handed on.
std::optional<CsvFault> ReadCsvRecords(QByteArrayView text, char separator,
                                       const std::function<bool(const CsvRecord&)>& take);

// Whether the byte at `index` ends a physical line: an LF, or a CR that no
// LF follows.
bool EndsLine(QByteArrayView text, qsizetype index);

}  // namespace quorvel::files
