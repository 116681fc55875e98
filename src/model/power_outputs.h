// SPDX-License-Identifier: GPL-3.0-or-later
// What stands beside the grid, for both programs: each shown cell's
// precision and, when asked for, the target power, the curve, the data
// uncertainty, the maps and the field units, with the messages they raised.
// The output forms and the report write it; nothing is computed there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/cell_outcome.h"
#include "model/field_units.h"
#include "model/power_study.h"

namespace quorvel {

struct PowerOutputs {
  // What was asked: the study's records, trials and parts.
  PowerStudyRequest request;
  std::vector<CellPrecision> cells;  // rows 1 to 4, in each row columns 1 to 4
  bool targetAsked = false;
  bool curveAsked = false;
  bool dataUncertaintyAsked = false;
  std::optional<TargetReport> target;  // nothing when the last run raised an error
  std::optional<CurveReport> curve;
  bool mapAsked = false;
  bool rateMapAsked = false;
  std::optional<PowerMap> map;
  std::optional<RateMap> rateMap;
  // With hauls per day: the rates, and each target answer's field units
  // (nothing for an answer not reached or whose days could not be counted).
  std::optional<FieldRates> fieldRates;
  std::vector<std::optional<TargetFieldUnits>> fieldUnits;
  // With an error and no figures when the data set cannot be resampled.
  std::optional<DataUncertaintyReport> dataUncertainty;
  // With hauls per day, the days of each reduction's assurance sizes, in the
  // order of the data uncertainty's results (nothing where they could not
  // be counted).
  std::vector<std::optional<AssuranceDays>> assuranceDays;
  // The same for the calibrated sizes, where the calibration applies.
  std::vector<std::optional<AssuranceDays>> calibratedAssuranceDays;
  // FewCatchesSentence of the data set, shown below the sizes.
  std::string fewCatches;
  std::vector<std::string> errors;  // the messages, each once, in the order met
};

// The outputs of a power study: `result` is what RunPowerStudy gave for
// `request`, or nothing when the study was not run (the last run of the
// grid raised an error); the field units are counted with `fieldRates`
// from the request's data set.
PowerOutputs OutputsOf(const PowerStudyRequest& request, std::optional<PowerStudyResult> result,
                       const std::optional<FieldRates>& fieldRates, std::vector<CellPrecision> cells);

}  // namespace quorvel
