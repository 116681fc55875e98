// SPDX-License-Identifier: GPL-3.0-or-later
// What quorvel-batch adds beside the window: each shown cell's precision,
// and, when asked, the trial size for a target power and a power curve,
// all computed from the records as the last step leaves them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "io/cell_forms.h"
#include "model/cell_outcome.h"
#include "model/model.h"
#include "model/power_curve.h"
#include "model/power_target.h"

namespace quorvel::batch {

using io::CellPrecision;

struct TargetReport {
  TargetPower target{0.0};
  std::int32_t trials = 0;
  std::int32_t maxHauls = 0;
  std::vector<float> effects;
  std::vector<TargetAnswer> answers;  // one per reduction
};

struct CurveReport {
  std::int32_t trials = 0;
  std::vector<float> effects;
  std::vector<CurvePoint> points;
};

struct PowerReport {
  std::vector<CellPrecision> cells;  // rows 1 to 4, in each row columns 1 to 4
  bool targetAsked = false;
  bool curveAsked = false;
  std::optional<TargetReport> target;  // nothing when the last run raised an error
  std::optional<CurveReport> curve;
  std::vector<std::string> errors;     // the cells' messages, in the order met
};

// The model's generator, fields and records are left as they are.
PowerReport ComputePowerReport(const BatchOptions& options, const Model& model, TestKind test, bool lastRunFailed);

}  // namespace quorvel::batch
