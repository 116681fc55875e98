// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/grid_texts.h"

#include <charconv>

#include "model/utf8_text.h"
#include "stats/checked_arithmetic.h"
#include "stats/number_texts.h"

namespace quorvel {

namespace {

// The fixed parts of the headings, shared by the writers and the readers below, so a change here
// changes both sides alike.
constexpr std::string_view HaulsSuffix = " hauls";
constexpr std::string_view EffectPrefix = "        - ";
constexpr std::string_view EffectSuffix = "%  ";

// The whole number that starts `text` after its leading blanks, if any.
std::optional<std::int32_t> LeadingNumber(std::string_view text) {
  // Leading blanks are skipped; an empty or all-blank text has no number.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::int32_t value = 0;
  // from_chars stops at the first non-digit, so "60 hauls" gives 60 and leaves the rest for the
  // caller to check; a leading '-' is read as a sign.
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::string TrialSizeHeading(std::int32_t hauls) { return "   " + IntText(hauls) + std::string(HaulsSuffix); }

std::string RaisedTrialSizeHeading(std::int32_t hauls) { return " " + IntText(hauls) + std::string(HaulsSuffix); }

std::string EffectHeading(std::int32_t percent) {
  return std::string(EffectPrefix) + IntText(percent) + std::string(EffectSuffix);
}

std::int32_t HeadingPercent(float effect) { return RoundToInt(Multiply(effect, 100.0L)); }

std::string PercentageCell(std::string_view fixedText) {
  return std::string(PercentageBlanks(CharacterCount(fixedText)), ' ') + std::string(fixedText);
}

std::optional<std::int32_t> TrialSizeOfHeading(std::string_view heading) {
  const std::optional<std::int32_t> hauls = LeadingNumber(heading);
  // The number alone is not enough: the heading must equal what one of the two writers makes for
  // that number, so "60 hauls" without blanks, or with a trailing blank, gives nothing.
  if (!hauls || (heading != TrialSizeHeading(*hauls) && heading != RaisedTrialSizeHeading(*hauls))) return std::nullopt;
  return hauls;
}

std::optional<std::int32_t> EffectPercentOfHeading(std::string_view heading) {
  if (!heading.starts_with(EffectPrefix)) return std::nullopt;
  // The number is read after the prefix; the rebuilt heading must then match character for
  // character, which rejects extra blanks or a missing '%'.
  const std::optional<std::int32_t> percent = LeadingNumber(heading.substr(EffectPrefix.size()));
  if (!percent || heading != EffectHeading(*percent)) return std::nullopt;
  return percent;
}

std::optional<std::int32_t> PercentTenthsOfCell(std::string_view cell, std::string_view decimalSeparator) {
  const std::size_t start = cell.find_first_not_of(' ');
  // An empty separator would be found at position 0 of any text, so it is refused here.
  if (start == std::string_view::npos || decimalSeparator.empty()) return std::nullopt;
  const std::string_view text = cell.substr(start);
  const std::size_t separator = text.find(decimalSeparator);
  // A separator at the start leaves no whole digits to read (",5").
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view whole = text.substr(0, separator);
  const std::string_view tenth = text.substr(separator + decimalSeparator.size());
  // A percentage has at most three whole digits (100.0).
  if (whole.size() > 3 || tenth.size() != 1 || tenth[0] < '0' || tenth[0] > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  // from_chars must use up every whole digit, so "4a,6" gives nothing; the '-' check turns away
  // negatives such as "-0", which from_chars would accept.
  if (error != std::errc() || end != whole.data() + whole.size() || whole[0] == '-') return std::nullopt;
  // The padding must also be exactly the blanks PercentageCell writes for this text: "
  // 48,6" has 9 blanks for 4 characters and gives 48 * 10 + 6 = 486, while fewer blanks give
  // nothing.
  if (cell != PercentageCell(text)) return std::nullopt;
  return value * 10 + (tenth[0] - '0');
}

GridTexts GridTextsOf(const Fields& fields) {
  GridTexts grid;
  // Fields address cells as (column, row) while GridTexts is [row][column]; the swap happens here.
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) grid[row][column] = fields.Cell(column, row);
  }
  return grid;
}

}  // namespace quorvel
