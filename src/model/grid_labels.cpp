// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/grid_labels.h"

#include <cstdint>
#include <optional>

#include "stats/messages.h"

namespace quorvel {

namespace {

bool SizeHeadsRow(std::optional<std::int32_t> heading, std::int64_t hauls) {
  if (!heading) return false;
  const std::int64_t size = *heading;
  return hauls == size || (size % 2 != 0 && hauls == size + 1);
}

bool PercentHeadsColumn(std::optional<std::int32_t> heading, float effect) {
  if (!heading) return false;
  try {
    return HeadingPercent(effect) == *heading;
  } catch (const Error&) {
    return false;  // a reduction no heading can show
  }
}

}  // namespace

bool HeadingsNameTheFigures(const GridTexts& grid, const CellOutcomes& outcomes) {
  for (int row = 1; row <= GridRows; ++row) {
    const std::optional<std::int32_t> size = TrialSizeOfHeading(grid[row][0]);
    for (int column = 1; column <= GridColumns; ++column) {
      const CellOutcome& cell = outcomes[row][column];
      if (!cell.shown) continue;
      if (!SizeHeadsRow(size, cell.hauls) || !PercentHeadsColumn(EffectPercentOfHeading(grid[0][column]), cell.effect)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace quorvel
