// SPDX-License-Identifier: GPL-3.0-or-later
// What is reported beside the grid: each shown cell's precision and, when
// asked for, the target power and the curve, computed from the records as
// the last step left them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/cell_outcome.h"
#include "model/field_units.h"
#include "model/power_study.h"

namespace quorvel {

struct PowerReport {
  std::vector<CellPrecision> cells;  // rows 1 to 4, in each row columns 1 to 4
  bool targetAsked = false;
  bool curveAsked = false;
  std::optional<TargetReport> target;  // nothing when the last run raised an error
  std::optional<CurveReport> curve;
  bool mapAsked = false;
  bool rateMapAsked = false;
  std::optional<PowerMap> map;
  std::optional<RateMap> rateMap;
  // With hauls per day: the rates, and each target answer's field units
  // (nothing for an answer not reached or whose days could not be counted).
  // The data-uncertainty results take their days_50, days_80 and days_90
  // from the same rates, through AssuranceDaysOf.
  std::optional<FieldRates> fieldRates;
  std::vector<std::optional<TargetFieldUnits>> fieldUnits;
  std::vector<std::string> errors;  // the cells' messages, in the order met
};

}  // namespace quorvel
