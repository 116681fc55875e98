// SPDX-License-Identifier: GPL-3.0-or-later
// What a grid cell's text stands on: the size, reduction, trials and
// successes of the run that wrote it, so that its precision can be told, and
// everything else it was computed with, so that it is never copied or
// exported under other inputs.
#pragma once

#include <array>
#include <cstdint>

#include "model/figure_inputs.h"
#include "model/run_settings.h"

namespace quorvel {

struct CellOutcome {
  bool shown = false;          // the cell holds a percentage from a run
  std::int64_t hauls = 0;      // twice the group size the cell used
  float effect = 0;            // the reduction as stored
  std::int32_t trials = 0;     // trials run: 0 when fewer than 1 were asked for
  std::int32_t successes = 0;
  std::int32_t trialsPerCell = 0;  // as the settings held them, below 1 included
  FigureInputs inputs;
};

// By row and column, 1 to 4 each, as the grid's cells; index 0 unused.
using CellOutcomes = std::array<std::array<CellOutcome, GridColumns + 1>, GridRows + 1>;

// A cell that shows a percentage, where it sits and what it was computed from.
struct CellPrecision {
  int row = 0, column = 0;
  CellOutcome outcome;
};

// The percentage a cell's text shows, 100 x successes / trials, in the
// extended format from checked whole numbers: the grid and the cell's
// tooltip both show it. Raises "Integer overflow" beyond 32 bits and the
// division's own errors when trials is 0. The output forms write the same
// share in double (EstimateOf).
long double CellPercent(std::int32_t successes, std::int32_t trials);

}  // namespace quorvel
