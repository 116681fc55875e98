// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the precision and power code reads or fills a
// CellJob, so that a change of the job's shape is mended here alone.
#pragma once

#include <cstdint>

#include "model/cell_outcome.h"
#include "model/haul_data.h"
#include "model/run_settings.h"
#include "model/trial_cell.h"

namespace quorvel {

// The job of a cell of trial size hauls and the given reduction, built as the
// grid builds its own from the records: groups of hauls / 2, the 0.99 rule,
// the modified range. The job points into data, which must outlive it.
CellJob PowerCellJob(const THaulData& data, const TRunSettings& settings, TestKind test, float effect,
                     std::int32_t hauls, std::int32_t trials);

// What a grid cell keeps once its text is written.
CellOutcome OutcomeOfCell(const CellJob& job, std::int32_t successes);

}  // namespace quorvel
