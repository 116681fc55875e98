// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_target.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "model/power_interval.h"
#include "model/power_limits.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

// Both sides of 100 k >= P T are whole numbers once P's decimal point is
// moved. A target of 1000 % or more is out of reach, and one with more than
// 26 places after the point is reached by any success: 10^26 is above every
// digits * trials, and 10^26 * 100 k stays within 127 bits.
constexpr int LargestScale = 2;
constexpr int SmallestScale = -26;

__int128 PowerOfTen(int exponent) {
  __int128 power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Successes per size, each size evaluated at most once.
class SizeTable {
 public:
  SizeTable(const SuccessesAt& successesAt, std::int32_t trials, double target)
      : successesAt_(successesAt), trials_(trials), target_(target) {}

  std::int32_t Successes(std::int32_t hauls) {
    const auto known = successes_.find(hauls);
    if (known != successes_.end()) return known->second;
    const std::int32_t successes = successesAt_(hauls);
    successes_.emplace(hauls, successes);
    return successes;
  }
  bool Reaches(std::int32_t hauls) { return ReachesTarget(Successes(hauls), trials_, target_); }
  bool UpperReaches(std::int32_t hauls) { return Interval(hauls).high >= target_; }
  bool LowerReaches(std::int32_t hauls) { return Interval(hauls).low >= target_; }
  PowerEstimate Estimate(std::int32_t hauls) { return EstimateOf(hauls, Successes(hauls), trials_); }

 private:
  PercentInterval Interval(std::int32_t hauls) { return WilsonInterval(Successes(hauls), trials_).value(); }

  const SuccessesAt& successesAt_;
  const std::int32_t trials_;
  const double target_;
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
  for (std::int32_t high = hauls; high <= largest; high += 2) {
    if (sizes.LowerReaches(high)) {
      answer.haulsHigh = high;
      break;
    }
  }
  answer.estimate = sizes.Estimate(hauls);
  return answer;
}

}  // namespace

bool ReachesTarget(std::int32_t successes, std::int32_t trials, double target) {
  if (!(target > 0)) return successes >= 0;
  // The target as its shortest decimal: digits * 10^scale.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, target, std::chars_format::scientific);
  __int128 digits = 0;
  int digitCount = 0;
  const char* at = text;
  for (; at != written.ptr && *at != 'e'; ++at) {
    if (*at >= '0' && *at <= '9') {
      digits = digits * 10 + (*at - '0');
      ++digitCount;
    }
  }
  int exponent = 0;
  if (at != written.ptr) {
    const char* first = at + 1;
    if (*first == '+') ++first;
    std::from_chars(first, written.ptr, exponent);
  }
  const int scale = exponent - (digitCount - 1);

  __int128 left = static_cast<__int128>(successes) * 100;
  __int128 right = digits * trials;
  if (left <= 0 || right <= 0) return left >= right;
  if (scale > LargestScale) return false;
  if (scale < SmallestScale) return true;
  if (scale >= 0) {
    right *= PowerOfTen(scale);
  } else {
    left *= PowerOfTen(-scale);
  }
  return left >= right;
}

TargetAnswer SearchTargetHauls(const SuccessesAt& successesAt, std::int32_t trials, double target,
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

TargetAnswer SearchTargetHauls(const PowerEngine& engine, float effect, double target, std::int32_t maxHauls) {
  return SearchTargetHauls([&](std::int32_t hauls) { return engine.Successes(effect, hauls); }, engine.Trials(),
                           target, maxHauls);
}

}  // namespace quorvel
