// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/grid_labels.h"

#include <cstdint>
#include <optional>
#include <string>

#include "model/figure_inputs.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

// An odd heading of 61 accepts hauls of 61 or 62, since a run raises an odd size to the next even
// one; an even heading of 60 accepts only 60, and a heading that did not read back accepts
// nothing.
bool SizeHeadsRow(std::optional<std::int32_t> heading, std::int64_t hauls) {
  if (!heading) return false;
  // Widened to 64 bits, so size + 1 cannot overflow at the int32 maximum.
  const std::int64_t size = *heading;
  return hauls == size || (size % 2 != 0 && hauls == size + 1);
}

// A reduction's box gives exactly the stored reduction.
bool BoxGivesEffect(const std::string& text, float effect) {
  try {
    // Exact float equality: the box must read back to the very value the cell stored, not a near
    // one.
    return EffectFromText(text) == effect;
  } catch (const Error&) {
    return false;  // a box no run could read
  }
}

bool PercentHeadsColumn(std::optional<std::int32_t> heading, float effect) {
  if (!heading) return false;
  try {
    // Compares whole percents, so a cell stored at 0.304 stands under a heading of 30.
    return HeadingPercent(effect) == *heading;
  } catch (const Error&) {
    return false;  // a reduction no heading can show
  }
}

}  // namespace

bool HeadingsNameTheFigures(const GridTexts& grid, const CellOutcomes& outcomes) {
  for (int row = 1; row <= GridRows; ++row) {
    // Read once per row and used for every cell of that row.
    const std::optional<std::int32_t> size = TrialSizeOfHeading(grid[row][0]);
    for (int column = 1; column <= GridColumns; ++column) {
      const CellOutcome& cell = outcomes[row][column];
      // Cells with no run's percentage are skipped, so a grid with none shown always passes.
      if (!cell.shown) continue;
      if (!SizeHeadsRow(size, cell.hauls) || !PercentHeadsColumn(EffectPercentOfHeading(grid[0][column]), cell.effect)) {
        return false;
      }
    }
  }
  return true;
}

bool WindowNamesTheFigures(const Fields& fields, const CellOutcomes& outcomes) {
  // The headings are checked first, then the boxes behind them; either failing is enough.
  if (!HeadingsNameTheFigures(GridTextsOf(fields), outcomes)) return false;
  // Read once for all cells; when it is nothing, every shown cell fails, while a grid with no
  // shown cell still passes.
  const std::optional<FigureInputs> now = InputsNow(fields);
  const std::int32_t trials = TrialsFromText(fields.Text(Field::NofTrialsEdit));
  for (int row = 1; row <= GridRows; ++row) {
    // The row's box size goes through the same odd-to-even rule as the row heading.
    const std::int32_t size = TrialHaulsFromText(fields.Text(HaulsEdit(row)));
    for (int column = 1; column <= GridColumns; ++column) {
      const CellOutcome& cell = outcomes[row][column];
      if (!cell.shown) continue;
      if (!now || cell.inputs != *now || cell.trialsPerCell != trials || !SizeHeadsRow(size, cell.hauls) ||
          !BoxGivesEffect(fields.Text(EffectEdit(column)), cell.effect)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace quorvel
