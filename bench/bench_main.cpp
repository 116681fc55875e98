// SPDX-License-Identifier: GPL-3.0-or-later
// Draw rates of the grid on the default data: the bare generator chain (the
// ceiling of any one-draw-after-another loop), the serial reference loop and
// the cell as the run computes it. Both tests are run; the grids of the
// serial and the fast way must agree cell by cell, with the same generator
// position after each cell.
//   quorvel-bench [--trials N] [--fast-only]
// --fast-only runs the fast grids alone and compares nothing: for profilers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "grid_rate.h"
#include "model/headless_program.h"
#include "model/trial_cell.h"
#include "stats/random.h"

using quorvel::CellJob;
using quorvel::bench::DefaultGrid;
using quorvel::bench::GridCell;
using quorvel::bench::GridDraws;
using quorvel::bench::RunGrid;
using quorvel::bench::Seconds;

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
      quorvel::Random random;
      for (std::uint64_t i = 0; i < draws; ++i) random.Below(1);
      sink = random.Seed();
    });
    (void)sink;
    double serial = 0, fast = 0;
    const std::vector<GridCell> serialGrid = RunGrid(grid, &quorvel::SerialCellSuccesses, serial);
    const std::vector<GridCell> fastGrid = RunGrid(grid, &quorvel::CellSuccesses, fast);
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
