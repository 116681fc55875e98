// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the grid's headings, and the boxes behind them, name what its
// figures were computed with. The headings follow the settings at every
// activation of the main window while the figures stay those of the last
// run, so after a change of settings a figure can sit under a heading it was
// not computed with; and data, the test, its criterion or the trials can
// change after a run without any heading showing it.
#pragma once

#include "model/cell_outcome.h"
#include "model/grid_texts.h"

namespace quorvel {

// True when every cell that shows a run's percentage ran with the trial size
// of its row heading and the reduction of its column heading, as the headings
// read back:
// - a row heading names the hauls the cell ran with, or, when the heading's
//   size is odd, one more: a run always raises an odd size to the next even
//   one, and the box's odd size heads the row again at the next activation;
// - a column heading shows the whole percent of the cell's stored reduction
//   (HeadingPercent), so figures of 30.4 % stand under "30%", and a box of
//   150 (stored as 1, shown as 100%) matches its heading;
// - a heading that does not read back names no figures.
// Cells without a percentage (empty, or waiting in a run) are not looked at.
bool HeadingsNameTheFigures(const GridTexts& grid, const CellOutcomes& outcomes);

// True when every cell that shows a run's percentage was computed with what
// the window shows and the study holds now: its headings name it (above),
// and the boxes and the test give the data set, test, criterion and trials
// per cell it ran with, its column's reduction exactly as stored, and its
// row's size as the headings' rule reads it. The cells' table names what
// each cell ran with and needs none of this.
bool WindowNamesTheFigures(const Fields& fields, const CellOutcomes& outcomes);

}  // namespace quorvel
