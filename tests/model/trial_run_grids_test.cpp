// SPDX-License-Identifier: GPL-3.0-or-later
// The exact grids of the default data at 500 trials per cell, from a fresh
// start: the first and the second run under each test, and a first run with
// "," as the decimal separator. The figures were checked once against
// scripts/reference-grids, a re-implementation of the trial run that shares
// no code with the program; a fault shared by the serial loop and the fast
// kernel, or made before either, shows here.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "model/headless_program.h"

namespace quorvel {
namespace {

using Cells = std::array<std::array<const char*, 4>, 4>;  // [row][column], rows 1 to 4

struct PinnedRun {
  const char* name;
  TestKind test;
  const char* decimalSeparator;
  int runs;  // the grid shown after this many presses of "Run from Hauls"
  Cells cells;
};

void PrintTo(const PinnedRun& run, std::ostream* out) { *out << run.name; }

class DefaultDataGrid : public ::testing::TestWithParam<PinnedRun> {};

TEST_P(DefaultDataGrid, IsTheReferenceGrid) {
  const PinnedRun& pinned = GetParam();
  HeadlessProgram program(NumberFormat{pinned.decimalSeparator});
  auto& [fields, model] = program;
  model.SetUpGrid();  // the main window's first activation
  fields.SetTestIndex(pinned.test);
  ASSERT_EQ(model.settings.TrialsPerCell, 500);
  ASSERT_EQ(model.settings.Criterion, 0.5f);
  for (int run = 0; run < pinned.runs; ++run) model.RunTrialButtonClick();
  for (int row = 1; row <= GridRows; ++row) {
    for (int column = 1; column <= GridColumns; ++column) {
      EXPECT_EQ(fields.Cell(column, row), pinned.cells[row - 1][column - 1])
          << "column " << column << ", row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FreshStart, DefaultDataGrid,
    ::testing::Values(
        PinnedRun{"LowerLimitFirstRun", TestKind::LowerLimit, ".", 1,
                  {{{"         17.0", "         32.4", "         58.8", "         88.0"},
                    {"         26.0", "         50.6", "         83.4", "         98.4"},
                    {"         36.8", "         77.4", "         98.0", "       100.0"},
                    {"         63.2", "         94.0", "       100.0", "       100.0"}}}},
        PinnedRun{"LowerLimitSecondRun", TestKind::LowerLimit, ".", 2,
                  {{{"         16.6", "         33.6", "         58.8", "         86.8"},
                    {"         27.2", "         52.4", "         80.4", "         98.8"},
                    {"         35.8", "         76.8", "         98.0", "       100.0"},
                    {"         60.4", "         94.8", "       100.0", "       100.0"}}}},
        PinnedRun{"StandardErrorFirstRun", TestKind::StandardError, ".", 1,
                  {{{"           0.0", "           1.0", "         30.4", "         87.0"},
                    {"           0.0", "         13.6", "         90.6", "         99.8"},
                    {"           0.0", "         90.6", "       100.0", "       100.0"},
                    {"         31.8", "         99.8", "       100.0", "       100.0"}}}},
        PinnedRun{"StandardErrorSecondRun", TestKind::StandardError, ".", 2,
                  {{{"           0.0", "           0.6", "         33.6", "         84.6"},
                    {"           0.0", "         13.2", "         90.4", "         99.4"},
                    {"           0.0", "         87.0", "       100.0", "       100.0"},
                    {"         30.6", "       100.0", "       100.0", "       100.0"}}}},
        PinnedRun{"LowerLimitFirstRunWithDecimalComma", TestKind::LowerLimit, ",", 1,
                  {{{"         17,0", "         32,4", "         58,8", "         88,0"},
                    {"         26,0", "         50,6", "         83,4", "         98,4"},
                    {"         36,8", "         77,4", "         98,0", "       100,0"},
                    {"         63,2", "         94,0", "       100,0", "       100,0"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
