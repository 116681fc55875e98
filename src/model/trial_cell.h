// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the result grid: TrialsPerCell simulated trials, each drawing
// a modified and a control group from the haul data set and testing the
// difference of their means.
#pragma once

#include <cstdint>

#include "model/haul_data.h"
#include "stats/random.h"

namespace quorvel {

struct CellJob {
  const THaulData* data = nullptr;   // slots and CatchHaulCount
  std::int32_t allHauls = 0;         // the control group's draw range
  std::int32_t n = 0;                // hauls in each group
  std::int32_t modifiedDraws = 0;    // n, or 0 for an effect above 0.99
  std::int32_t modifiedRange = 0;    // AllHauls / (1 - effect), rounded
  std::int32_t trials = 0;           // no trial when negative
  float effect = 0;
  float criterion = 0;
  int testKind = 0;                  // 0 SE criterion, 1 lower confidence limit
};

// Hauls in each group: half the trial size, ties to even (61 gives 30).
std::int32_t GroupSize(std::int32_t trialHauls);
// True when the modified group draws at all: effects up to 99 % do.
bool ModifiedGroupDraws(float effect);
// The modified group's range of haul numbers, AllHauls / (1 - effect)
// rounded: 62 hauls give 89, 124, 207 and 620 for 30, 50, 70 and 90 %.
std::int32_t ModifiedRange(std::int32_t allHauls, float effect);

// Draws per trial, the order fixed: all modified draws, then n control draws.
// Returns the number of successful trials; raises the first error in trial
// order and leaves the generator where that trial's failing test left it.
std::int32_t SerialCellSuccesses(const CellJob& job, Random& random);

// The cell as the run computes it: the same successes, the same error and
// the same generator position afterwards as SerialCellSuccesses.
std::int32_t CellSuccesses(const CellJob& job, Random& random);

}  // namespace quorvel
