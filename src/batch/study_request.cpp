// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/study_request.h"

#include "model/data_uncertainty.h"

namespace quorvel::batch {

PowerStudyRequest StudyRequestOf(const BatchOptions& options, const Model& model, TestKind test) {
  PowerStudyRequest request;
  request.records = {model.data, model.settings, test};
  request.trials = options.precisionTrials.value_or(PowerLimits::DefaultTrials);
  if (options.targetPower) {
    request.target = TargetRequest{*options.targetPower, options.maxHauls.value_or(PowerLimits::DefaultMaxHauls)};
  }
  request.curve = options.curve;
  if (options.mapPercents) {
    // The map's sizes are its own, or else the listed curve's.
    const auto* listed = options.curve ? std::get_if<ListedCurve>(&*options.curve) : nullptr;
    // A size list given for the map comes first. Without one, the curve has to be a listed one,
    // since its sizes are read without a check.
    const std::vector<std::int32_t> sizes = options.mapSizes ? *options.mapSizes : listed->sizes;
    request.map = MapRequest{*options.mapPercents, sizes};
  }
  if (options.dataUncertainty) {
    request.dataUncertainty = DataUncertaintyRequest{*options.dataUncertainty, DataWarningShown(model.fields)};
  }
  // mapRatios is read whenever mapMeans is set, so the two must come together.
  if (options.mapMeans) request.rateMap = RateMapAxes{*options.mapMeans, *options.mapRatios};
  return request;
}

// Field rates exist only with hauls per day; cost per day is passed on as given, present or not.
std::optional<FieldRates> FieldRatesOf(const BatchOptions& options) {
  if (!options.haulsPerDay) return std::nullopt;
  return FieldRates{*options.haulsPerDay, options.costPerDay};
}

}  // namespace quorvel::batch
