// SPDX-License-Identifier: GPL-3.0-or-later
// The grid as the benchmarks time it: the sixteen cells of a fresh
// program's default data and settings, with the trials per cell and the
// test asked for, run one after the other on one generator.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/model.h"
#include "model/trial_cell.h"
#include "stats/random.h"

namespace quorvel::bench {

// The grid of the program, row by row, with the given trials per cell.
std::vector<CellJob> DefaultGrid(const Model& program, std::int32_t trials, TestKind test);

// Draws the cells make: trials x (modified draws + group size) each.
std::uint64_t GridDraws(const std::vector<CellJob>& grid);

double Seconds(const std::function<void()>& work);

struct GridCell {
  std::int32_t successes;
  std::uint32_t seedAfter;
  bool operator==(const GridCell&) const = default;
};

// Runs the cells in order through `cell` on one generator from seed 0.
std::vector<GridCell> RunGrid(const std::vector<CellJob>& grid, std::int32_t (*cell)(const CellJob&, Random&),
                              double& seconds);

}  // namespace quorvel::bench
