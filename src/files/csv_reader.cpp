// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_reader.h"

#include <csv.h>

namespace quorvel::files {

namespace {

// Only the blank is trimmed: a tab may be the separator, and it is no blank.
int IsBlank(unsigned char c) { return c == ' '; }

class Parser {
 public:
  Parser(char separator, const std::function<bool(const CsvRecord&)>& take) : take_(take) {
    // Strict: a stray quote would otherwise swallow the lines after it into
    // one field, and their records would go missing without a word.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser_, IsBlank);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  std::optional<CsvFault> Read(QByteArrayView text) {
    int line = 1;
    for (qsizetype i = 0; i < text.size() && !stopped_; ++i) {
      const char c = text[i];
      // A record starts at its first character that is no line end and no
      // blank before anything else.
      if (!inRecord_ && c != '\n' && c != '\r' && c != ' ') {
        inRecord_ = true;
        record_.line = line;
      }
      if (csv_parse(&parser_, &c, 1, &Parser::EndField, &Parser::EndRecord, this) != 1) return Fault(false);
      if (EndsLine(text, i)) ++line;
    }
    if (stopped_) return std::nullopt;
    if (csv_fini(&parser_, &Parser::EndField, &Parser::EndRecord, this) != 0) return Fault(true);
    return std::nullopt;
  }

 private:
  static void EndField(void* field, std::size_t size, void* self) {
    auto* parser = static_cast<Parser*>(self);
    parser->record_.fields.emplace_back(static_cast<const char*>(field), static_cast<qsizetype>(size));
  }

  static void EndRecord(int, void* self) {
    auto* parser = static_cast<Parser*>(self);
    parser->inRecord_ = false;
    if (!parser->stopped_ && !parser->take_(parser->record_)) parser->stopped_ = true;
    parser->record_.fields.clear();
  }

  CsvFault Fault(bool atEnd) {
    CsvFault::Kind kind = CsvFault::Kind::TooLarge;
    if (csv_error(&parser_) == CSV_EPARSE) kind = atEnd ? CsvFault::Kind::QuoteNotClosed : CsvFault::Kind::QuoteOutOfPlace;
    return CsvFault{kind, record_.line};
  }

  csv_parser parser_{};
  const std::function<bool(const CsvRecord&)>& take_;
  CsvRecord record_;
  bool inRecord_ = false;
  bool stopped_ = false;
};

}  // namespace

bool EndsLine(QByteArrayView text, qsizetype index) {
  const char c = text[index];
  return c == '\n' || (c == '\r' && (index + 1 == text.size() || text[index + 1] != '\n'));
}

std::optional<CsvFault> ReadCsvRecords(QByteArrayView text, char separator,
                                       const std::function<bool(const CsvRecord&)>& take) {
  Parser parser(separator, take);
  return parser.Read(text);
}

}  // namespace quorvel::files
