// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell_job_bridge.h"

#include <algorithm>

namespace quorvel {

CellJob PowerCellJob(const THaulData& data, const TRunSettings& settings, TestKind test, float effect,
                     std::int32_t hauls, std::int32_t trials) {
  // The grid's own builder, on a copy of the settings whose first cell is
  // the one asked for: the power figures can never drift from the grid's.
  TRunSettings cell = settings;
  cell.Effects[1] = effect;
  cell.TrialHauls[1] = hauls;
  cell.TrialsPerCell = trials;
  return MakeCellJob(cell, data, 1, 1, test);
}

CellOutcome OutcomeOfCell(const CellJob& job, std::int32_t successes) {
  CellOutcome outcome;
  outcome.shown = true;
  outcome.hauls = 2 * static_cast<std::int64_t>(job.groupSize);
  outcome.effect = job.effect;
  outcome.trials = std::max<std::int32_t>(job.trials, 0);
  outcome.successes = successes;
  return outcome;
}

}  // namespace quorvel
