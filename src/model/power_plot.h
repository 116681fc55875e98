// SPDX-License-Identifier: GPL-3.0-or-later
// Where an automatic power curve is drawn: the range of trial sizes on its
// axis, the ticks of that axis and the sizes the curve is evaluated at.
#pragma once

#include <cstdint>
#include <vector>

#include "model/power_target.h"

namespace quorvel {

// The even sizes the curves are drawn at, at most
// PowerLimits::MostAutomaticCurveSizes of them: the smallest size, 4, so
// that each curve starts near the foot, the multiples of an even step below
// largest, and largest (taken down to even) so that the curves reach the end
// of the axis. 300 gives 4, 8, 16, ... 296, 300; 2000 gives 4, 42, 84, ...
// 1974, 2000; 98 gives 4, 6, ... 98.
std::vector<std::int32_t> CurveSizesUpTo(std::int32_t largest);

// Where the curves end: the largest size when it is set (above 0), else
// about an eighth beyond the largest answer reached, on a tick of the axis
// (the whole search range when no answer was reached). An answer of 842
// gives 1000.
std::int32_t PlottedRange(const std::vector<TargetAnswer>& answers, std::int32_t largestSize, std::int32_t maxHauls);

// The least of 1, 2 or 5 times a power of ten that cuts 0 to range into at
// most 10 parts: 340 gives 50, 2000 gives 200.
std::int32_t TickInterval(std::int32_t range);

}  // namespace quorvel
