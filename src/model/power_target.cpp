// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_target.h"

#include <algorithm>
#include <map>

#include "model/power_interval.h"
#include "model/power_limits.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

// Whether a double bound is at least the target, on the bound's every
// digit: the target 99.9999999999999999999 is below an upper bound of 100.
bool AtLeast(double bound, const TargetPower& target) {
  return DecimalDigitsOf(bound, ExactDoubleDigits) >= target.Digits();
}

// Successes per size, each size evaluated at most once.
class SizeTable {
 public:
  SizeTable(const SuccessesAt& successesAt, std::int32_t trials, const TargetPower& target)
      : successesAt_(successesAt), trials_(trials), target_(target) {}

  std::int32_t Successes(std::int32_t hauls) {
    const auto known = successes_.find(hauls);
    if (known != successes_.end()) return known->second;
    const std::int32_t successes = successesAt_(hauls);
    successes_.emplace(hauls, successes);
    return successes;
  }
  bool Reaches(std::int32_t hauls) { return ReachesTarget(Successes(hauls), trials_, target_); }
  bool UpperReaches(std::int32_t hauls) { return AtLeast(Interval(hauls).high, target_); }
  bool LowerReaches(std::int32_t hauls) { return AtLeast(Interval(hauls).low, target_); }
  // The lower bound grows with the successes, so it is highest when every
  // trial succeeds: below the target there, it is below it at every size.
  bool AnyLowerCanReach() const { return AtLeast(WilsonInterval(trials_, trials_).value().low, target_); }
  PowerEstimate Estimate(std::int32_t hauls) { return EstimateOf(hauls, Successes(hauls), trials_); }

 private:
  PercentInterval Interval(std::int32_t hauls) { return WilsonInterval(Successes(hauls), trials_).value(); }

  const SuccessesAt& successesAt_;
  const std::int32_t trials_;
  const TargetPower& target_;
  std::map<std::int32_t, std::int32_t> successes_;
};

TargetAnswer Search(SizeTable& sizes, std::int32_t maxHauls) {
  const std::int32_t largest = EvaluatedSizeAtMost(maxHauls);
  TargetAnswer answer;

  std::int32_t missed = 0;  // the last bracket size that did not reach
  std::int32_t reached = SmallestEvaluatedSize;
  for (;;) {
    if (sizes.Reaches(reached)) break;
    if (reached == largest) {
      answer.estimate = sizes.Estimate(largest);
      return answer;
    }
    missed = reached;
    reached = static_cast<std::int32_t>(std::min<std::int64_t>(2 * static_cast<std::int64_t>(reached), largest));
  }
  if (missed != 0) {
    while (reached - missed > 2) {
      const std::int32_t middle = missed + 2 * ((reached - missed) / 4);
      (sizes.Reaches(middle) ? reached : missed) = middle;
    }
  }
  const std::int32_t c = reached;

  std::int32_t low = c;
  while (low > SmallestEvaluatedSize && sizes.UpperReaches(low - 2)) low -= 2;
  std::int32_t hauls = low;
  while (!sizes.Reaches(hauls)) hauls += 2;  // c reaches, so this ends there at the latest
  answer.reached = true;
  answer.haulsLow = low;
  answer.hauls = hauls;
  if (sizes.AnyLowerCanReach()) {
    for (std::int32_t high = hauls; high <= largest; high += 2) {
      if (sizes.LowerReaches(high)) {
        answer.haulsHigh = high;
        break;
      }
    }
  }
  answer.estimate = sizes.Estimate(hauls);
  return answer;
}

}  // namespace

TargetPower::TargetPower(double percent) : digits_(DecimalDigitsOf(percent)) {}

bool ReachesTarget(std::int32_t successes, std::int32_t trials, const TargetPower& target) {
  // 100 k and P T are both exact: P's digits times a whole number.
  return IntegerDigits(100 * static_cast<std::int64_t>(successes)) >= Times(target.Digits(), trials);
}

TargetAnswer SearchTargetHauls(const SuccessesAt& successesAt, std::int32_t trials, const TargetPower& target,
                               std::int32_t maxHauls) {
  SizeTable sizes(successesAt, trials, target);
  try {
    return Search(sizes, maxHauls);
  } catch (const Error& error) {
    TargetAnswer failed;
    failed.error = error.what();
    return failed;
  }
}

TargetAnswer SearchTargetHauls(const PowerEngine& engine, float effect, const TargetPower& target,
                               std::int32_t maxHauls) {
  return SearchTargetHauls([&](std::int32_t hauls) { return engine.Successes(effect, hauls); }, engine.Trials(),
                           target, maxHauls);
}

}  // namespace quorvel
