// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers are taken from the grid's texts, not from the settings: the
// headings keep their last texts when a setting could not be read, and the
// file must show what the window shows.
#include <string>

#include "batch/output_forms.h"
#include "model/grid_texts.h"
#include "stats/numeric.h"

namespace quorvel::batch {

namespace {

std::string Number(std::optional<std::int32_t> value) { return value ? IntText(*value) : ""; }

// "         48,6" gives "48.6" with a "," separator; the placeholder gives "".
std::string Percentage(std::string_view cell, std::string_view decimalSeparator) {
  const std::optional<std::int32_t> tenths = PercentTenthsOfCell(cell, decimalSeparator);
  if (!tenths) return "";
  return IntText(*tenths / 10) + "." + IntText(*tenths % 10);
}

}  // namespace

std::string CsvForm(const WindowState& state, std::string_view decimalSeparator) {
  std::string csv = "hauls";
  for (int column = 1; column < GridSize; ++column) csv += "," + Number(EffectPercentOfHeading(state.grid[0][column]));
  csv += "\n";
  for (int row = 1; row < GridSize; ++row) {
    csv += Number(TrialSizeOfHeading(state.grid[row][0]));
    for (int column = 1; column < GridSize; ++column) csv += "," + Percentage(state.grid[row][column], decimalSeparator);
    csv += "\n";
  }
  return csv;
}

}  // namespace quorvel::batch
