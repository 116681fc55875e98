// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/report_tables.h"

#include <algorithm>
#include <charconv>

#include "io/real_texts.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// A text is quoted only when it holds a comma, a double quote, a carriage return or a line feed;
// each quote inside is doubled, so `say "hi", then` becomes `"say ""hi"", then"`, and any other
// text goes out as it stands.
std::string CsvText(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A missing whole number gives an empty cell, which Table later shows as "-".
template <class Whole>
std::string WholeText(const std::optional<Whole>& whole) {
  return whole ? IntText(*whole) : "";
}

// The alternatives are tried in the variant's order, so once text and both whole-number kinds are
// ruled out, std::get on the optional double cannot throw.
std::string CsvEntry(const Entry& entry) {
  if (const auto* text = std::get_if<std::string>(&entry)) return CsvText(*text);
  if (const auto* whole = std::get_if<std::optional<std::int32_t>>(&entry)) return WholeText(*whole);
  if (const auto* whole = std::get_if<std::optional<std::int64_t>>(&entry)) return WholeText(*whole);
  const auto& real = std::get<std::optional<double>>(entry);
  return real ? RealText(*real) : "";
}

// Reads here use two fixed decimals instead of the shortest text, so 13.962 shows as "13.96" and
// 17 as "17.00".
std::string TableEntry(const Entry& entry) {
  constexpr int Decimals = 2;
  if (const auto* real = std::get_if<std::optional<double>>(&entry); real && *real) {
    char text[400];  // every double in fixed notation
    const auto written = std::to_chars(text, text + sizeof text, **real, std::chars_format::fixed, Decimals);
    return std::string(text, written.ptr);
  }
  // Texts are shown without CSV quoting; everything else goes through CsvEntry, and an empty
  // result (a missing number or an empty text) becomes "-".
  const auto* text = std::get_if<std::string>(&entry);
  const std::string shown = text ? *text : CsvEntry(entry);
  return shown.empty() ? "-" : shown;
}

}  // namespace

// Rows are written as they come with no padding, so a row shorter than the others simply has fewer
// cells.
std::string Csv(const Rows& rows) {
  std::string csv;
  for (const std::vector<Entry>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) csv += (i == 0 ? "" : ",") + CsvEntry(row[i]);
    csv += "\n";
  }
  return csv;
}

// Two passes are needed because a column's width is known only after every row is formatted;
// widths grows to the longest row seen.
std::string Table(const Rows& rows) {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::size_t> widths;
  for (const std::vector<Entry>& row : rows) {
    std::vector<std::string>& line = texts.emplace_back();
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      line.push_back(TableEntry(row[i]));
      widths[i] = std::max(widths[i], line.back().size());
    }
  }
  std::string table;
  for (const std::vector<std::string>& row : texts) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Entries are right-aligned: a column 5 wide shows "80" after 3 spaces. Columns are
      // separated by two spaces, with none after a row's last entry.
      line += std::string(widths[i] - row[i].size(), ' ') + row[i] + (i + 1 < row.size() ? "  " : "");
    }
    table += line + "\n";
  }
  return table;
}

}  // namespace quorvel::io
