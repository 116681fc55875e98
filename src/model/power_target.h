// SPDX-License-Identifier: GPL-3.0-or-later
// The trial size that reaches a target power. Simulated powers are not
// monotone in the size (each size cuts the same stream into trials of
// another length), so "the first size that reaches it" is no answer; the
// answer is the one this search settles on, with the sizes around it that
// the intervals cannot tell apart from it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/power_engine.h"
#include "stats/decimal_digits.h"

namespace quorvel {

// A target power in percent, held as the decimal it was written as: 80.1 is
// 801/10 rather than the double nearest to it, and 50.000000000000000001
// stays above 50.
class TargetPower {
 public:
  // A target held in a double, as a box gives it, stands for the double's
  // shortest decimal: 80.1 is still 801/10. Not explicit, since every
  // double target means just that.
  TargetPower(double percent);
  explicit TargetPower(DecimalDigits percent) : digits_(std::move(percent)) {}

  const DecimalDigits& Digits() const { return digits_; }
  // The double nearest to it, for what is drawn or written as a real.
  double Nearest() const { return NearestDouble(digits_); }

  bool operator==(const TargetPower&) const = default;

 private:
  DecimalDigits digits_;
};

// True when successes out of trials is a power of at least the target,
// 100 * successes >= target * trials, decided exactly on the target's digits.
bool ReachesTarget(std::int32_t successes, std::int32_t trials, const TargetPower& target);

struct TargetAnswer {
  bool reached = false;
  std::optional<std::int32_t> hauls;      // the answer
  std::optional<std::int32_t> haulsLow;   // sizes down to this one might reach it too
  std::optional<std::int32_t> haulsHigh;  // the least size from hauls on that surely reaches it
  // At hauls; at the largest size tried when the target is not reached;
  // nothing after an error.
  std::optional<PowerEstimate> estimate;
  std::string error;  // the message that ended the search, or ""
};

// Successful trials at an even trial size; may raise quorvel::Error.
using SuccessesAt = std::function<std::int32_t(std::int32_t hauls)>;

// The search over even sizes from 4 to maxHauls (an odd one taken down by
// one, at least 4):
//  1. bracket: 4, 8, 16, ... and finally maxHauls, until one reaches target;
//  2. bisect between the last size that missed and the first that reached,
//     until they are 2 apart; the reaching one is c (4 when 4 reached);
//  3. haulsLow: walk down from c while the next size's upper bound reaches;
//  4. hauls: the least size from haulsLow to c that reaches;
//  5. haulsHigh: walk up from hauls to the first size whose lower bound
//     reaches (none up to maxHauls leaves it empty). When not even every
//     trial succeeding has a lower bound that reaches, no size can, and it
//     is left empty without a walk.
// The bounds are compared with the target exactly, as the powers are. Each
// size is evaluated once. An error ends the search with its message.
TargetAnswer SearchTargetHauls(const SuccessesAt& successesAt, std::int32_t trials, const TargetPower& target,
                               std::int32_t maxHauls);

// The same for one reduction of the engine's data set.
TargetAnswer SearchTargetHauls(const PowerEngine& engine, float effect, const TargetPower& target,
                               std::int32_t maxHauls);

}  // namespace quorvel
