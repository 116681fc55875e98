// SPDX-License-Identifier: GPL-3.0-or-later
// The result grid as the user takes it elsewhere: as tab-separated lines for
// a spreadsheet, and each result cell's precision in words for its tooltip.
// Numbers are written with the user's decimal separator, as the cells are.
#pragma once

#include <string>

#include "model/cell_outcome.h"
#include "model/grid_texts.h"
#include "stats/number_format.h"

namespace quorvel::ui {

// The headings and the four rows, each cell's text without its padding
// blanks, cells separated by tabs, every line ending in "\n". With
// intervals, every result column is followed by the low and high ends of
// its cells' 95 % intervals, empty where a cell has none.
std::string GridCopyText(const GridTexts& grid, const CellOutcomes& outcomes, const NumberFormat& format,
                         bool withIntervals);

// "17.0 %: 85 of 500 trials met the criterion; 95 % interval 14.0 to
// 20.5 %"; empty for a cell that shows no percentage.
std::string CellTipText(const CellOutcome& outcome, const NumberFormat& format);

}  // namespace quorvel::ui
