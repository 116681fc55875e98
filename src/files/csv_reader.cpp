// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_reader.h"

#include <csv.h>

#include <algorithm>

namespace quorvel::files {

namespace {

// Only the blank is trimmed: a tab may be the separator, and it is no blank.
int IsBlank(unsigned char c) { return c == ' '; }

// libcsv grows a field's buffer by this much at a time (128 bytes unless
// told): a field of a megabyte would otherwise be copied thousands of times.
constexpr std::size_t FieldBufferStep = 64 * 1024;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

CsvReader::CsvReader(char separator, Field field, RecordEnd recordEnd, int firstLine)
    : parser_(std::make_unique<csv_parser>()), field_(std::move(field)), recordEnd_(std::move(recordEnd)), line_(firstLine) {
  // Strict: a stray quote would otherwise swallow the lines after it into
  // one field, and their records would go missing without a word.
  csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
  csv_set_delim(parser_.get(), static_cast<unsigned char>(separator));
  csv_set_space_func(parser_.get(), IsBlank);
  csv_set_blk_size(parser_.get(), FieldBufferStep);
}

CsvReader::~CsvReader() { csv_free(parser_.get()); }

bool CsvReader::Read(QByteArrayView bytes) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at < end && !stopped_) {
    const char c = *at;
    // A record starts at its first character that is no line end and no
    // blank before anything else.
    if (!inRecord_ && !IsLineEnd(c) && c != ' ') {
      inRecord_ = true;
      recordLine_ = line_;
      recordBytes_ = 0;
      column_ = 0;
    }
    if (!inRecord_ || IsLineEnd(c)) {
      // Line ends one by one: they are counted, and one may end the record.
      if (!Parse(at, 1)) return false;
      CountLine(c);
      ++at;
      continue;
    }
    // Within a record, a run of bytes up to the next line end goes to the
    // parser at once, no further than the record may reach.
    const char* runEnd = std::find_if(at, end, IsLineEnd);
    runEnd = std::min(runEnd, at + (MostRecordBytes + 1 - recordBytes_));
    const auto size = static_cast<std::size_t>(runEnd - at);
    if (!Parse(at, size)) return false;
    afterCarriageReturn_ = false;
    at = runEnd;
  }
  return !stopped_;
}

bool CsvReader::Parse(const char* bytes, std::size_t size) {
  if (csv_parse(parser_.get(), bytes, size, &CsvReader::EndField, &CsvReader::EndRecord, this) != size) {
    if (!stopped_) SetFault(csv_error(parser_.get()) == CSV_EPARSE ? CsvFault::Kind::QuoteOutOfPlace : CsvFault::Kind::TooLarge);
    return false;
  }
  if (inRecord_) {
    recordBytes_ += static_cast<qsizetype>(size);
    if (recordBytes_ > MostRecordBytes) {
      SetFault(CsvFault::Kind::RecordTooLong);
      return false;
    }
  }
  return !stopped_;
}

void CsvReader::Finish() {
  if (stopped_) return;
  if (csv_fini(parser_.get(), &CsvReader::EndField, &CsvReader::EndRecord, this) != 0 && !stopped_) {
    SetFault(csv_error(parser_.get()) == CSV_EPARSE ? CsvFault::Kind::QuoteNotClosed : CsvFault::Kind::TooLarge);
  }
  stopped_ = true;
}

void CsvReader::CountLine(char c) {
  // CRLF is one line end; a CR alone ends a line too.
  if (c == '\r' || (c == '\n' && !afterCarriageReturn_)) ++line_;
  afterCarriageReturn_ = c == '\r';
}

void CsvReader::SetFault(CsvFault::Kind kind) {
  fault_ = CsvFault{kind, recordLine_};
  stopped_ = true;
}

void CsvReader::EndField(void* text, std::size_t size, void* self) {
  auto* reader = static_cast<CsvReader*>(self);
  if (reader->stopped_) return;
  reader->field_(reader->column_++, QByteArrayView(static_cast<const char*>(text), static_cast<qsizetype>(size)));
}

void CsvReader::EndRecord(int, void* self) {
  auto* reader = static_cast<CsvReader*>(self);
  reader->inRecord_ = false;
  if (!reader->stopped_ && !reader->recordEnd_(reader->recordLine_)) reader->stopped_ = true;
}

}  // namespace quorvel::files
