// SPDX-License-Identifier: GPL-3.0-or-later
// How sure a simulated power is: the Wilson score 95 % interval of a share
// of successful trials, in percent.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvel {

struct PercentInterval {
  double low = 0;
  double high = 0;
};

// The interval of k successes in n trials, z = 1.959964, clamped to 0..100;
// exactly 0 below when k = 0 and exactly 100 above when k = n; nothing when
// no trial ran (n < 1). 85 of 500 gives 13.962037 to 20.541170, 0 of 500
// gives 0 to 0.762434, 500 of 500 gives 99.237566 to 100.
std::optional<PercentInterval> WilsonInterval(std::int64_t successes, std::int64_t trials);

}  // namespace quorvel
