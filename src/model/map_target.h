// SPDX-License-Identifier: GPL-3.0-or-later
// The target power as the sensitivity maps hold it, and their only ways to
// the target search's rules: how a target is held may change, and then
// this file alone changes with it.
#pragma once

#include <cstdint>

#include "model/power_engine.h"
#include "model/power_target.h"

namespace quorvel {

// A percentage, 0 < target < 100.
using MapTarget = double;

// Whether an evaluated size reaches the target: 100 k >= P T, exactly, as
// the target search decides it.
inline bool MapReaches(const PowerEstimate& estimate, MapTarget target) {
  return ReachesTarget(estimate.successes, estimate.trials, target);
}

inline TargetAnswer MapTargetSearch(const SuccessesAt& successesAt, std::int32_t trials, MapTarget target,
                                    std::int32_t maxHauls) {
  return SearchTargetHauls(successesAt, trials, target, maxHauls);
}

}  // namespace quorvel
