// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell_job_bridge.h"

#include <algorithm>

namespace quorvel {

CellJob PowerCellJob(const THaulData& data, const TRunSettings& settings, int testIndex, float effect,
                     std::int32_t hauls, std::int32_t trials) {
  CellJob job;
  job.data = &data;
  job.allHauls = data.AllHauls;
  job.n = GroupSize(hauls);
  if (ModifiedGroupDraws(effect)) {
    job.modifiedRange = ModifiedRange(data.AllHauls, effect);
    job.modifiedDraws = job.n;
  }
  job.trials = trials;
  job.effect = effect;
  job.criterion = settings.Criterion;
  job.testKind = testIndex;
  return job;
}

CellOutcome OutcomeOfCell(const CellJob& job, std::int32_t successes) {
  CellOutcome outcome;
  outcome.shown = true;
  outcome.hauls = 2 * static_cast<std::int64_t>(job.n);
  outcome.effect = job.effect;
  outcome.trials = std::max<std::int32_t>(job.trials, 0);
  outcome.successes = successes;
  return outcome;
}

}  // namespace quorvel
