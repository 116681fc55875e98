// SPDX-License-Identifier: GPL-3.0-or-later
// A trial size in the units the people who pay for and run a trial weigh:
// days at sea, money, and the animals the trial is expected to catch in
// each gear.
#pragma once

#include <cstdint>
#include <optional>

#include "model/power_target.h"
#include "stats/decimal_digits.h"

namespace quorvel {

struct FieldRates {
  DecimalDigits haulsPerDay;                // above zero, as written
  std::optional<DecimalDigits> costPerDay;  // zero or more, no currency; nothing: no cost is shown
};

// The smallest whole number of days d with d x haulsPerDay >= hauls,
// decided exactly on the decimal: 42 hauls at 1.4 a day is 30 days, 43 is
// 31; no hauls take no days. Raises "Floating point division by zero" for
// zero hauls a day and "Integer overflow" beyond 2^63 - 1 days.
std::int64_t DaysAtSea(std::int32_t hauls, const DecimalDigits& haulsPerDay);

// days x costPerDay, exact: 41 days at 1250.50 cost 51270.5.
DecimalDigits TrialCost(std::int64_t days, const DecimalDigits& costPerDay);

// The animals a trial of the given size is expected to catch in each gear,
// unrounded, in double: half the hauls fish with each gear, the control
// gear catching the data set's mean per haul, the modified gear that mean
// less the reduction. The mean is the data set's DataMean and the reduction
// the effect, both as stored.
double AnimalsInControlGear(float dataMean, std::int32_t hauls);
double AnimalsInModifiedGear(float dataMean, float effect, std::int32_t hauls);

struct TargetFieldUnits {
  std::int64_t days = 0;
  std::optional<DecimalDigits> cost;  // nothing without a cost per day
  double animalsControl = 0;
  double animalsModified = 0;
};

// The field units of a target answer for the reduction it was searched
// for; nothing when the target was not reached.
std::optional<TargetFieldUnits> FieldUnitsOf(const TargetAnswer& answer, float effect, float dataMean,
                                             const FieldRates& rates);

// Days at sea for the sizes that reach the target with 50, 80 and 90 %
// assurance; nothing where the size is nothing.
struct AssuranceDays {
  std::optional<std::int64_t> days50, days80, days90;
};
AssuranceDays AssuranceDaysOf(std::optional<std::int32_t> hauls50, std::optional<std::int32_t> hauls80,
                              std::optional<std::int32_t> hauls90, const DecimalDigits& haulsPerDay);

}  // namespace quorvel
