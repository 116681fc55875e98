// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/power_report.h"

#include <algorithm>

#include "io/cell_forms.h"
#include "model/data_uncertainty.h"
#include "model/few_catches.h"
#include "model/power_study.h"

namespace quorvel::batch {

namespace {

void NoteError(PowerReport& report, const std::string& message) {
  if (message.empty()) return;
  report.errors.push_back(message);
}

PowerStudyRequest StudyRequest(const BatchOptions& options, const Model& model, TestKind test) {
  PowerStudyRequest request;
  request.records = {model.data, model.settings, test};
  request.trials = options.precisionTrials.value_or(PowerLimits::DefaultTrials);
  if (options.targetPower) {
    request.target = TargetRequest{*options.targetPower, options.maxHauls.value_or(PowerLimits::DefaultMaxHauls)};
  }
  if (options.curve) {
    request.curve = ListedCurve{CurveSizes(options.curve->from, options.curve->to, options.curve->step)};
  }
  if (options.dataUncertainty) {
    request.dataUncertainty = DataUncertaintyRequest{*options.dataUncertainty, DataWarningShown(model.fields)};
  }
  return request;
}

}  // namespace

PowerReport ComputePowerReport(const BatchOptions& options, const Model& model, TestKind test, bool lastRunFailed) {
  PowerReport report;
  report.cells = io::ShownCells(model.cellOutcomes);
  report.targetAsked = options.targetPower.has_value();
  report.curveAsked = options.curve.has_value();
  report.dataUncertaintyAsked = options.dataUncertainty.has_value();
  if (lastRunFailed || !(report.targetAsked || report.curveAsked)) return report;

  // Nothing cancels it, so there is always a result.
  PowerStudyResult study = RunPowerStudy(StudyRequest(options, model, test)).value();
  report.target = std::move(study.target);
  report.curve = std::move(study.curve);
  report.dataUncertainty = std::move(study.dataUncertainty);
  if (report.target) {
    for (const TargetAnswer& answer : report.target->answers) NoteError(report, answer.error);
    report.fewCatches = FewCatchesSentence(model.data);
  }
  if (report.curve) {
    // One report per message: a curve past an overflow would repeat it at every size.
    std::vector<std::string> seen;
    for (const CurvePoint& point : report.curve->points) {
      for (const CurveValue& value : point.values) {
        if (value.error.empty() || std::find(seen.begin(), seen.end(), value.error) != seen.end()) continue;
        seen.push_back(value.error);
        NoteError(report, value.error);
      }
    }
  }
  // A resample's own errors only leave it out; the data set that cannot be
  // resampled at all is reported.
  if (report.dataUncertainty) NoteError(report, report.dataUncertainty->result.error);
  return report;
}

}  // namespace quorvel::batch
