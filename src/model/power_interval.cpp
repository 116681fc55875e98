// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_interval.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

std::optional<PercentInterval> WilsonInterval(std::int64_t successes, std::int64_t trials) {
  if (trials < 1) return std::nullopt;
  constexpr double z = 1.959964;
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double zz = z * z;
  const double d = 1 + zz / n;
  const double centre = (p + zz / (2 * n)) / d;
  const double half = z * std::sqrt(p * (1 - p) / n + zz / (4 * n * n)) / d;
  PercentInterval interval{100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
  // The formula leaves rounding dust at the ends a share can touch.
  if (successes == 0) interval.low = 0;
  if (successes == trials) interval.high = 100;
  return interval;
}

}  // namespace quorvel
