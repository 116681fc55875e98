// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_plot.h"

#include <algorithm>
#include <cmath>

#include "model/power_limits.h"

namespace quorvel {

namespace {

// The plotted range reaches this share beyond the largest answer, so the
// curves are seen to go on past the target.
constexpr double RangeBeyondAnswers = 1.125;
constexpr std::int32_t LeastRange = 20;

}  // namespace

std::int32_t TickInterval(std::int32_t range) {
  for (std::int64_t decade = 1;; decade *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (range <= 10 * step * decade) return static_cast<std::int32_t>(step * decade);
    }
  }
}

std::vector<std::int32_t> CurveSizesUpTo(std::int32_t largest) {
  const std::int32_t last = EvaluatedSizeAtMost(largest);
  // The least even step whose multiples below the last size leave room for
  // the smallest and the last.
  std::int32_t step = 2;
  while ((last - 1) / step + 2 > PowerLimits::MostAutomaticCurveSizes) step += 2;
  std::vector<std::int32_t> sizes{SmallestEvaluatedSize};
  for (std::int32_t hauls = step; hauls < last; hauls += step) {
    if (hauls > SmallestEvaluatedSize) sizes.push_back(hauls);
  }
  if (last > SmallestEvaluatedSize) sizes.push_back(last);
  return sizes;
}

std::int32_t PlottedRange(const std::vector<TargetAnswer>& answers, std::int32_t largestSize, std::int32_t maxHauls) {
  if (largestSize > 0) return largestSize;
  std::int32_t largestAnswer = 0;
  for (const TargetAnswer& answer : answers) {
    if (answer.reached) largestAnswer = std::max({largestAnswer, *answer.hauls, answer.haulsHigh.value_or(0)});
  }
  if (largestAnswer == 0) return maxHauls;
  const auto wanted = std::max<std::int64_t>(LeastRange, std::llround(std::ceil(largestAnswer * RangeBeyondAnswers)));
  const std::int64_t interval = TickInterval(static_cast<std::int32_t>(std::min<std::int64_t>(wanted, maxHauls)));
  return static_cast<std::int32_t>(std::min<std::int64_t>((wanted + interval - 1) / interval * interval, maxHauls));
}

}  // namespace quorvel
