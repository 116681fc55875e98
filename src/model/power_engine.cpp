// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_engine.h"

#include "model/power_interval.h"

namespace quorvel {

CellJob PowerCellJob(const THaulData& data, const TRunSettings& settings, TestKind test, float effect,
                     std::int32_t hauls, std::int32_t trials) {
  // The grid's own builder on a copy of the settings whose first cell is the
  // one asked for: the power figures cannot drift from the grid's.
  TRunSettings cell = settings;
  cell.Effects[1] = effect;
  cell.TrialHauls[1] = hauls;
  cell.TrialsPerCell = trials;
  return MakeCellJob(cell, data, 1, 1, test);
}

PowerEstimate EstimateOf(std::int64_t hauls, std::int32_t successes, std::int32_t trials) {
  PowerEstimate estimate;
  estimate.hauls = hauls;
  estimate.trials = trials;
  estimate.successes = successes;
  estimate.power = 100.0 * successes / trials;
  if (const std::optional<PercentInterval> interval = WilsonInterval(successes, trials)) {
    estimate.low = interval->low;
    estimate.high = interval->high;
  }
  return estimate;
}

std::optional<PowerEstimate> EstimateOf(const CellOutcome& outcome) {
  if (outcome.trials < 1) return std::nullopt;
  return EstimateOf(outcome.hauls, outcome.successes, outcome.trials);
}

PowerEngine::PowerEngine(const THaulData& data, const TRunSettings& settings, TestKind test, std::int32_t trials)
    : data_(data), settings_(settings), test_(test), trials_(trials) {}

std::int32_t PowerEngine::Successes(float effect, std::int32_t hauls) const {
  const CellJob job = PowerCellJob(data_, settings_, test_, effect, hauls, trials_);
  Random random;  // every size starts the same stream, whatever was evaluated before
  return CellSuccesses(job, random);
}

}  // namespace quorvel
