// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/field_units.h"

#include <limits>

#include "stats/messages.h"

namespace quorvel {

namespace {

// Carries a missing size through as a missing day count, so AssuranceDaysOf can pass sizes that
// were never reached; a present size goes through DaysAtSea and can raise as it does.
std::optional<std::int64_t> DaysOf(std::optional<std::int32_t> hauls, const DecimalDigits& haulsPerDay) {
  if (!hauls) return std::nullopt;
  return DaysAtSea(*hauls, haulsPerDay);
}

}  // namespace

std::int64_t DaysAtSea(std::int32_t hauls, const DecimalDigits& haulsPerDay) {
  // Checked before the hauls, so zero hauls a day raises even for a trial of no hauls.
  if (haulsPerDay.IsZero()) throw Error(message::DivisionByZero);
  if (hauls <= 0) return 0;
  const DecimalDigits wanted = IntegerDigits(hauls);
  // enough(d) holds when d whole days give at least the wanted hauls; it only grows with d, which
  // the bisection relies on.
  const auto enough = [&](std::int64_t days) { return Times(IntegerDigits(days), haulsPerDay) >= wanted; };
  // Bisection on whole days: a quotient worked out in binary could land a
  // hair above a whole number of days (42 / 1.4) and count one day too many.
  std::int64_t low = 0, high = std::numeric_limits<std::int64_t>::max();
  // If even the largest int64 day count falls short, no day count fits and the search below would
  // return a wrong bound.
  if (!enough(high)) throw Error(message::IntegerOverflow);
  // Invariant: enough(high) holds and enough(low) does not (low = 0 fails since hauls > 0); the
  // loop stops when they are adjacent, so high is the least such day. For 42 hauls at 1.4 it ends
  // at low 29 (40.6 hauls) and high 30 (42 hauls).
  while (high - low > 1) {
    // Low plus half the gap, so adding two large bounds cannot overflow.
    const std::int64_t middle = low + (high - low) / 2;
    (enough(middle) ? high : low) = middle;
  }
  return high;
}

DecimalDigits TrialCost(std::int64_t days, const DecimalDigits& costPerDay) {
  return Times(IntegerDigits(days), costPerDay);
}

// Halved after the multiply and left unrounded: a mean of 3.5 per haul over 41 hauls gives 71.75.
double AnimalsInControlGear(float dataMean, std::int32_t hauls) { return static_cast<double>(dataMean) * hauls / 2; }

double AnimalsInModifiedGear(float dataMean, float effect, std::int32_t hauls) {
  return static_cast<double>(dataMean) * (1 - static_cast<double>(effect)) * hauls / 2;
}

std::optional<TargetFieldUnits> FieldUnitsOf(const TargetAnswer& answer, float effect, float dataMean,
                                             const FieldRates& rates) {
  // A reached target without a size also gives nothing.
  if (!answer.reached || !answer.hauls) return std::nullopt;
  TargetFieldUnits units;
  units.days = DaysAtSea(*answer.hauls, rates.haulsPerDay);
  // The cost stays empty when no cost per day was given.
  if (rates.costPerDay) units.cost = TrialCost(units.days, *rates.costPerDay);
  units.animalsControl = AnimalsInControlGear(dataMean, *answer.hauls);
  units.animalsModified = AnimalsInModifiedGear(dataMean, effect, *answer.hauls);
  return units;
}

AssuranceDays AssuranceDaysOf(std::optional<std::int32_t> hauls50, std::optional<std::int32_t> hauls80,
                              std::optional<std::int32_t> hauls90, const DecimalDigits& haulsPerDay) {
  return {DaysOf(hauls50, haulsPerDay), DaysOf(hauls80, haulsPerDay), DaysOf(hauls90, haulsPerDay)};
}

}  // namespace quorvel
