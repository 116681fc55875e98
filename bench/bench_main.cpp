// SPDX-License-Identifier: GPL-3.0-or-later
// Draw rates of the grid on the default data: the bare generator chain (the
// ceiling of any one-draw-after-another loop), the serial reference loop and
// the cell as the run computes it. Both tests are run; the grids of the
// serial and the fast way must agree cell by cell, with the same generator
// position after each cell.
//   quorvel-bench [--trials N] [--fast-only]
// --fast-only runs the fast grids alone and compares nothing: for profilers.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "model/headless_program.h"
#include "model/trial_cell.h"
#include "stats/checked_arithmetic.h"
#include "stats/random.h"

namespace {

using quorvel::CellJob;
using quorvel::Random;

// The grid of a fresh program, row by row, with the given trials per cell.
std::vector<CellJob> DefaultGrid(const quorvel::Model& program, std::int32_t trials, quorvel::TestKind test) {
  quorvel::TRunSettings settings = program.settings;
  settings.TrialsPerCell = trials;
  std::vector<CellJob> grid;
  for (int row = 1; row <= quorvel::GridRows; ++row) {
    for (int column = 1; column <= quorvel::GridColumns; ++column) {
      grid.push_back(quorvel::MakeCellJob(settings, program.data, column, row, test));
    }
  }
  return grid;
}

std::uint64_t GridDraws(const std::vector<CellJob>& grid) {
  std::uint64_t draws = 0;
  for (const CellJob& job : grid) {
    draws += static_cast<std::uint64_t>(job.trials) * static_cast<std::uint64_t>(job.modifiedDraws + job.groupSize);
  }
  return draws;
}

struct CellOutcome {
  std::int32_t successes;
  std::uint32_t seedAfter;
  bool operator==(const CellOutcome&) const = default;
};

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<CellOutcome> RunGrid(const std::vector<CellJob>& grid,
                                 std::int32_t (*cell)(const CellJob&, Random&), double& seconds) {
  std::vector<CellOutcome> outcomes;
  Random random;
  seconds = Seconds([&] {
    for (const CellJob& job : grid) {
      const std::int32_t successes = cell(job, random);
      outcomes.push_back({successes, random.Seed()});
    }
  });
  return outcomes;
}

}  // namespace

int main(int argc, char** argv) {
  // The default data and settings, as a fresh program reads them from its boxes.
  quorvel::HeadlessProgram fresh;
  const quorvel::Model& program = fresh.model;
  fresh.model.SetUpGrid();
  std::int32_t trials = 100000;
  bool fastOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) trials = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--fast-only") == 0) fastOnly = true;
  }
  if (fastOnly) {
    for (quorvel::TestKind test : {quorvel::TestKind::StandardError, quorvel::TestKind::LowerLimit}) {
      const std::vector<CellJob> grid = DefaultGrid(program, trials, test);
      double fast = 0;
      RunGrid(grid, &quorvel::CellSuccesses, fast);
      std::printf("test %d: fast %8.3f s  %8.1f M draws/s\n", quorvel::TestItem(test), fast, GridDraws(grid) / fast / 1e6);
    }
    return 0;
  }
  double chainSeconds = 0, serialSeconds = 0, fastSeconds = 0;
  bool identical = true;

  for (quorvel::TestKind test : {quorvel::TestKind::StandardError, quorvel::TestKind::LowerLimit}) {
    const std::vector<CellJob> grid = DefaultGrid(program, trials, test);
    const std::uint64_t draws = GridDraws(grid);

    volatile std::uint32_t sink = 0;
    const double chain = Seconds([&] {
      Random random;
      for (std::uint64_t i = 0; i < draws; ++i) random.Below(1);
      sink = random.Seed();
    });
    (void)sink;
    double serial = 0, fast = 0;
    const std::vector<CellOutcome> serialGrid = RunGrid(grid, &quorvel::SerialCellSuccesses, serial);
    const std::vector<CellOutcome> fastGrid = RunGrid(grid, &quorvel::CellSuccesses, fast);
    const bool same = serialGrid == fastGrid;
    identical = identical && same;

    std::printf("test %d: %llu draws, %d trials per cell\n", quorvel::TestItem(test), static_cast<unsigned long long>(draws), trials);
    std::printf("  chain  %8.3f s  %8.1f M draws/s\n", chain, draws / chain / 1e6);
    std::printf("  serial %8.3f s  %8.1f M draws/s\n", serial, draws / serial / 1e6);
    std::printf("  fast   %8.3f s  %8.1f M draws/s\n", fast, draws / fast / 1e6);
    std::printf("  successes per cell (serial, fast):");
    for (std::size_t cell = 0; cell < grid.size(); ++cell) {
      std::printf("%s%d%s", cell % 4 == 0 ? "\n   " : " ", serialGrid[cell].successes,
                  serialGrid[cell] == fastGrid[cell] ? "" : "(differs)");
    }
    std::printf("\n  grids %s\n", same ? "identical" : "DIFFER");
    chainSeconds += chain;
    serialSeconds += serial;
    fastSeconds += fast;
  }
  std::printf("fast/chain = %.2f, fast/serial = %.2f, grids %s\n", chainSeconds / fastSeconds,
              serialSeconds / fastSeconds, identical ? "identical" : "DIFFER");
  return identical ? 0 : 1;
}
