// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/power_report.h"

#include <algorithm>

#include "io/cell_forms.h"
#include "model/data_uncertainty.h"
#include "model/few_catches.h"
#include "model/power_study.h"
#include "stats/messages.h"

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
    const std::vector<std::int32_t> sizes = CurveSizes(options.curve->from, options.curve->to, options.curve->step);
    request.curve = ListedCurve{sizes};
    // The map's sizes are the curve's.
    if (options.mapPercents) request.map = MapRequest{*options.mapPercents, sizes};
  }
  if (options.dataUncertainty) {
    request.dataUncertainty = DataUncertaintyRequest{*options.dataUncertainty, DataWarningShown(model.fields)};
  }
  if (options.mapMeans) request.rateMap = RateMapAxes{*options.mapMeans, *options.mapRatios};
  return request;
}

// Once per message, in the order met: a curve or map past an overflow
// would repeat it at every size.
void NoteErrorsOf(PowerReport& report, const std::vector<CurvePoint>& points, std::vector<std::string>& seen) {
  for (const CurvePoint& point : points) {
    for (const CurveValue& value : point.values) {
      if (value.error.empty() || std::find(seen.begin(), seen.end(), value.error) != seen.end()) continue;
      seen.push_back(value.error);
      NoteError(report, value.error);
    }
  }
}

// Each answer's field units; days beyond counting (a rate of hauls per day
// so small that they pass 2^63 - 1) leave the answer without any, and say so.
void AddFieldUnits(PowerReport& report, float dataMean) {
  const TargetReport& target = *report.target;
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    try {
      report.fieldUnits.push_back(FieldUnitsOf(target.answers[i], target.effects[i], dataMean, *report.fieldRates));
    } catch (const Error& error) {
      report.fieldUnits.emplace_back();
      NoteError(report, error.what());
    }
  }
}

// The days at sea of sizes with 50, 80 and 90 % assurance; nothing, and
// the message noted, where they cannot be counted. The calibrated sizes'
// days fail as the plain ones do, so their message is noted only when it is
// new: the errors stay those of the plain figures.
std::optional<AssuranceDays> DaysOfSizes(PowerReport& report,
                                         const std::array<std::optional<std::int32_t>, AssuranceLevels.size()>& hauls,
                                         bool calibrated) {
  static_assert(AssuranceLevels[1] == 50 && AssuranceLevels[2] == 80 && AssuranceLevels[3] == 90);
  try {
    return AssuranceDaysOf(hauls[1], hauls[2], hauls[3], report.fieldRates->haulsPerDay);
  } catch (const Error& error) {
    if (!calibrated || std::find(report.errors.begin(), report.errors.end(), error.what()) == report.errors.end()) {
      NoteError(report, error.what());
    }
    return std::nullopt;
  }
}

// The days of each reduction's plain sizes, then of its calibrated ones.
void AddAssuranceDays(PowerReport& report) {
  for (const ReductionUncertainty& reduction : report.dataUncertainty->result.reductions) {
    report.assuranceDays.push_back(DaysOfSizes(report, reduction.figures.haulsAt, false));
  }
  for (const ReductionUncertainty& reduction : report.dataUncertainty->result.reductions) {
    report.calibratedAssuranceDays.push_back(
        reduction.calibrated ? DaysOfSizes(report, reduction.calibrated->haulsAt, true) : std::nullopt);
  }
}

}  // namespace

PowerReport ComputePowerReport(const BatchOptions& options, const Model& model, TestKind test, bool lastRunFailed) {
  PowerReport report;
  report.cells = io::ShownCells(model.cellOutcomes);
  report.targetAsked = options.targetPower.has_value();
  report.curveAsked = options.curve.has_value();
  report.mapAsked = options.mapPercents.has_value();
  report.rateMapAsked = options.mapMeans.has_value();
  if (options.haulsPerDay) report.fieldRates = FieldRates{*options.haulsPerDay, options.costPerDay};
  report.dataUncertaintyAsked = options.dataUncertainty.has_value();
  if (lastRunFailed || !(report.targetAsked || report.curveAsked)) return report;

  // Nothing cancels it, so there is always a result.
  PowerStudyResult study = RunPowerStudy(StudyRequest(options, model, test)).value();
  report.target = std::move(study.target);
  report.curve = std::move(study.curve);
  report.dataUncertainty = std::move(study.dataUncertainty);
  report.map = std::move(study.map);
  report.rateMap = std::move(study.rateMap);
  if (report.target) {
    for (const TargetAnswer& answer : report.target->answers) NoteError(report, answer.error);
    if (report.fieldRates) AddFieldUnits(report, model.data.DataMean);
    report.fewCatches = FewCatchesSentence(model.data);
  }
  // The rate map's errors belong to the data sets its rows build, not to
  // the records: they stay in its rows.
  std::vector<std::string> seen;
  if (report.curve) NoteErrorsOf(report, report.curve->points, seen);
  // A resample's own errors only leave it out; the data set that cannot be
  // resampled at all is reported.
  if (report.dataUncertainty) NoteError(report, report.dataUncertainty->result.error);
  if (report.dataUncertainty && report.fieldRates) AddAssuranceDays(report);
  if (report.map) NoteErrorsOf(report, report.map->points, seen);
  return report;
}

}  // namespace quorvel::batch
