// SPDX-License-Identifier: GPL-3.0-or-later
// What quorvel-batch adds beside the window: each shown cell's precision,
// and, when asked, the trial size for a target power and a power curve,
// all computed from the records as the last step leaves them.
#pragma once

#include "batch/batch_options.h"
#include "model/model.h"
#include "model/power_report.h"

namespace quorvel::batch {

// The model's generator, fields and records are left as they are.
PowerReport ComputePowerReport(const BatchOptions& options, const Model& model, TestKind test, bool lastRunFailed);

}  // namespace quorvel::batch
