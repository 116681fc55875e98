// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_outputs.h"

#include <algorithm>
#include <array>

#include "model/data_uncertainty.h"
#include "model/few_catches.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

void NoteError(PowerOutputs& outputs, const std::string& message) {
  if (message.empty()) return;
  outputs.errors.push_back(message);
}

// Once per message, in the order met: a curve or map past an overflow
// would repeat it at every size.
void NoteErrorsOf(PowerOutputs& outputs, const std::vector<CurvePoint>& points, std::vector<std::string>& seen) {
  for (const CurvePoint& point : points) {
    for (const CurveValue& value : point.values) {
      if (value.error.empty() || std::find(seen.begin(), seen.end(), value.error) != seen.end()) continue;
      seen.push_back(value.error);
      NoteError(outputs, value.error);
    }
  }
}

// Each answer's field units; days beyond counting (a rate of hauls per day
// so small that they pass 2^63 - 1) leave the answer without any, and say so.
void AddFieldUnits(PowerOutputs& outputs, float dataMean) {
  const TargetReport& target = *outputs.target;
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    try {
      outputs.fieldUnits.push_back(FieldUnitsOf(target.answers[i], target.effects[i], dataMean, *outputs.fieldRates));
    } catch (const Error& error) {
      outputs.fieldUnits.emplace_back();
      NoteError(outputs, error.what());
    }
  }
}

// The days at sea of sizes with 50, 80 and 90 % assurance; nothing, and
// the message noted, where they cannot be counted. The calibrated sizes'
// days fail as the plain ones do, so their message is noted only when it is
// new: the errors stay those of the plain figures.
std::optional<AssuranceDays> DaysOfSizes(PowerOutputs& outputs,
                                         const std::array<std::optional<std::int32_t>, AssuranceLevels.size()>& hauls,
                                         bool calibrated) {
  static_assert(AssuranceLevels[1] == 50 && AssuranceLevels[2] == 80 && AssuranceLevels[3] == 90);
  try {
    return AssuranceDaysOf(hauls[1], hauls[2], hauls[3], outputs.fieldRates->haulsPerDay);
  } catch (const Error& error) {
    if (!calibrated || std::find(outputs.errors.begin(), outputs.errors.end(), error.what()) == outputs.errors.end()) {
      NoteError(outputs, error.what());
    }
    return std::nullopt;
  }
}

// The days of each reduction's plain sizes, then of its calibrated ones.
void AddAssuranceDays(PowerOutputs& outputs) {
  for (const ReductionUncertainty& reduction : outputs.dataUncertainty->result.reductions) {
    outputs.assuranceDays.push_back(DaysOfSizes(outputs, reduction.figures.haulsAt, false));
  }
  for (const ReductionUncertainty& reduction : outputs.dataUncertainty->result.reductions) {
    outputs.calibratedAssuranceDays.push_back(
        reduction.calibrated ? DaysOfSizes(outputs, reduction.calibrated->haulsAt, true) : std::nullopt);
  }
}

}  // namespace

PowerOutputs OutputsOf(const PowerStudyRequest& request, std::optional<PowerStudyResult> result,
                       const std::optional<FieldRates>& fieldRates, std::vector<CellPrecision> cells) {
  PowerOutputs outputs;
  outputs.request = request;
  outputs.cells = std::move(cells);
  outputs.targetAsked = request.target.has_value();
  outputs.curveAsked = request.curve.has_value();
  outputs.mapAsked = request.map.has_value();
  outputs.rateMapAsked = request.rateMap.has_value();
  outputs.fieldRates = fieldRates;
  outputs.dataUncertaintyAsked = request.dataUncertainty.has_value();
  if (!result) return outputs;

  outputs.target = std::move(result->target);
  outputs.curve = std::move(result->curve);
  outputs.dataUncertainty = std::move(result->dataUncertainty);
  outputs.map = std::move(result->map);
  outputs.rateMap = std::move(result->rateMap);
  const THaulData& data = request.records.data;
  if (outputs.target) {
    for (const TargetAnswer& answer : outputs.target->answers) NoteError(outputs, answer.error);
    if (outputs.fieldRates) AddFieldUnits(outputs, data.DataMean);
    outputs.fewCatches = FewCatchesSentence(data);
  }
  // The rate map's errors belong to the data sets its rows build, not to
  // the records: they stay in its rows.
  std::vector<std::string> seen;
  if (outputs.curve) NoteErrorsOf(outputs, outputs.curve->points, seen);
  // A resample's own errors only leave it out; the data set that cannot be
  // resampled at all is reported.
  if (outputs.dataUncertainty) NoteError(outputs, outputs.dataUncertainty->result.error);
  if (outputs.dataUncertainty && outputs.fieldRates) AddAssuranceDays(outputs);
  if (outputs.map) NoteErrorsOf(outputs, outputs.map->points, seen);
  return outputs;
}

}  // namespace quorvel
