// SPDX-License-Identifier: GPL-3.0-or-later
// The result grid's texts: the headings and the padded percentages, written
// here and read back here, so that a reader of the grid (the CSV form) always
// agrees with its writer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/fields.h"

namespace quorvel {

// Every cell of the grid, headings included, as [row][column].
using GridTexts = std::array<std::array<std::string, GridSize>, GridSize>;

// The grid as the fields hold it.
GridTexts GridTextsOf(const Fields& fields);

// The corner cell.
inline constexpr std::string_view EffectCorner = "   Effect as % =";

// A row heading as the main window's activation writes it: "   60 hauls".
std::string TrialSizeHeading(std::int32_t hauls);
// A row heading as a run writes it when it raises an odd trial size to the
// next even one: " 62 hauls". The single blank marks a row that ran with
// another size than its box says; the next activation writes the box's size
// again with three blanks.
std::string RaisedTrialSizeHeading(std::int32_t hauls);
// A column heading: "        - 30%  ", "        - -5%  ".
std::string EffectHeading(std::int32_t percent);
// The whole percent a column heading shows for a stored reduction: the
// fraction times 100 in extended precision, rounded half to even (0.125
// gives 12, 0.375 gives 38). Beyond the 32-bit range raises "Invalid
// floating point operation".
std::int32_t HeadingPercent(float effect);

// The leading blanks of a result cell whose fixed text has `characters`
// characters: 11 up to 3 ("0.0"), 9 for 4 ("17.0"), 7 beyond ("100.0"). A
// blank is half a digit wide in the grid's face, so one digit more takes two
// blanks fewer and the decimal separators line up.
constexpr std::size_t PercentageBlanks(std::size_t characters) {
  return characters <= 3 ? 11 : characters == 4 ? 9 : 7;
}
// A result cell: the percentage's fixed text after its blanks. Characters
// are counted, not bytes: "17٫0" takes 9 blanks like "17.0".
std::string PercentageCell(std::string_view fixedText);

// The readings of those texts: exactly the texts made above give a value,
// anything else (an empty cell, the placeholder) gives none.
// "   60 hauls" and " 62 hauls" give 60 and 62.
std::optional<std::int32_t> TrialSizeOfHeading(std::string_view heading);
// "        - 30%  " gives 30, "        - -30%  " -30.
std::optional<std::int32_t> EffectPercentOfHeading(std::string_view heading);
// The percentage in tenths: "         48,6" gives 486 with the separator ",".
// A negative percentage ("        -0.0") gives none.
std::optional<std::int32_t> PercentTenthsOfCell(std::string_view cell, std::string_view decimalSeparator);

}  // namespace quorvel
