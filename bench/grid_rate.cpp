// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_rate.h"

#include <chrono>

namespace quorvel::bench {

// Each cell is built from a copy of the program's settings with only TrialsPerCell replaced, so
// the program itself is left as it is; cells go in row order, rows 1 to GridRows and columns 1 to
// GridColumns.
std::vector<CellJob> DefaultGrid(const Model& program, std::int32_t trials, TestKind test) {
  TRunSettings settings = program.settings;
  settings.TrialsPerCell = trials;
  std::vector<CellJob> grid;
  for (int row = 1; row <= GridRows; ++row) {
    for (int column = 1; column <= GridColumns; ++column) {
      grid.push_back(MakeCellJob(settings, program.data, column, row, test));
    }
  }
  return grid;
}

std::uint64_t GridDraws(const std::vector<CellJob>& grid) {
  std::uint64_t draws = 0;
  for (const CellJob& job : grid) {
    // Both factors are widened before multiplying, so a large trials count times the draws per
    // trial cannot overflow a 32-bit product.
    draws += static_cast<std::uint64_t>(job.trials) * static_cast<std::uint64_t>(job.modifiedDraws + job.groupSize);
  }
  return draws;
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<GridCell> RunGrid(const std::vector<CellJob>& grid, std::int32_t (*cell)(const CellJob&, Random&),
                              double& seconds) {
  std::vector<GridCell> outcomes;
  // One generator runs through the whole grid, so each cell starts where the previous one left it.
  // seedAfter records that position, which lets two cell functions be compared cell by cell.
  Random random;
  seconds = Seconds([&] {
    for (const CellJob& job : grid) {
      const std::int32_t successes = cell(job, random);
      outcomes.push_back({successes, random.Seed()});
    }
  });
  return outcomes;
}

}  // namespace quorvel::bench
