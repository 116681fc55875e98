// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the result grid: TrialsPerCell simulated trials, each drawing
// a modified and a control group from the haul data set and testing the
// difference of their means.
#pragma once

#include <cstdint>

#include "model/haul_data.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "stats/random.h"

namespace quorvel {

struct CellJob {
  const THaulData* data = nullptr;  // slots and CatchHaulCount
  std::int32_t controlRange = 0;    // the control group draws below AllHauls
  std::int32_t groupSize = 0;       // hauls in each group: the control's draws, both means' divisor
  std::int32_t modifiedDraws = 0;   // groupSize, or 0 for an effect above 0.99
  std::int32_t modifiedRange = 0;   // AllHauls / (1 - effect), rounded
  std::int32_t trials = 0;          // no trial when negative
  float effect = 0;
  float criterion = 0;
  TestKind test = TestKind::StandardError;
};

// The job of grid cell (column, row), both from 1, as the run computes it
// from the settings, the haul data set (which must outlive the job) and the
// selected test.
CellJob MakeCellJob(const TRunSettings& settings, const THaulData& data, int column, int row, TestKind test);

// A group's catches summed over its draws, in checked integers.
struct GroupSums {
  std::int32_t sum = 0;
  std::int32_t sumOfSquares = 0;
};

// One trial's verdict from its groups' sums and their means as stored. It
// fails unless the control mean lies above the modified one; only then is
// the standard error of the difference formed (its errors are raised) and
// the job's test made.
bool PassesTest(const CellJob& job, const GroupSums& control, float controlMean, const GroupSums& modified,
                float modifiedMean);
// The lower-limit test's critical t for two groups of n hauls (2n - 2
// degrees of freedom).
float LowerLimitT(std::int32_t n);

// Hauls in each group: half the trial size, ties to even (61 gives 30).
std::int32_t GroupSize(std::int32_t trialHauls);
// True when the modified group draws at all: effects up to 99 % do.
bool ModifiedGroupDraws(float effect);
// The modified group's range of haul numbers, AllHauls / (1 - effect)
// rounded: 62 hauls give 89, 124, 207 and 620 for 30, 50, 70 and 90 %.
std::int32_t ModifiedRange(std::int32_t allHauls, float effect);

// Draws per trial, the order fixed: all modified draws, then groupSize
// control draws.
// Returns the number of successful trials; raises the first error in trial
// order and leaves the generator where that trial's failing test left it.
std::int32_t SerialCellSuccesses(const CellJob& job, Random& random);

// The cell as the run computes it: the same successes, the same error and
// the same generator position afterwards as SerialCellSuccesses.
std::int32_t CellSuccesses(const CellJob& job, Random& random);

}  // namespace quorvel
