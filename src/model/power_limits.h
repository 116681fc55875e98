// SPDX-License-Identifier: GPL-3.0-or-later
// The limits and defaults of power beside the grid, one table for both
// programs, and the sizes a power may be evaluated at.
#pragma once

#include <algorithm>
#include <cstdint>

#include "stats/sample_stats.h"

namespace quorvel {

struct PowerLimits {
  // Trials per evaluated size when none are asked for: the 95 % interval of
  // a power near 80 % is then about 1.1 points wide.
  static constexpr std::int32_t DefaultTrials = 20000;
  // The most trials per evaluated size: the interval near 80 % is then
  // about 0.05 points wide, finer than any plan needs, while one cell at the
  // largest size already draws about 10^12 numbers.
  static constexpr std::int32_t MostTrials = 10000000;
  // The largest size the target search tries when none is given: far past
  // the answers of ordinary data (the default data's at 80 % lie below 1,000).
  static constexpr std::int32_t DefaultMaxHauls = 20000;
  // The largest size evaluated at all: groups of up to LargestSquarableSum
  // hauls keep every sum the cell squares within 32 bits.
  static constexpr std::int32_t MostHauls = 2 * LargestSquarableSum;
  // The most sizes a curve asked for size by size may list: more rows than
  // any plot resolves, and a table a script can still wait for.
  static constexpr std::int32_t MostExplicitCurveSizes = 1000;
  // The most sizes drawn on one automatic curve: enough for a smooth line,
  // few enough to appear within seconds at the default trials.
  static constexpr std::int32_t MostAutomaticCurveSizes = 50;
  // The reduction x size map: at most this many reductions, and a listed
  // curve's sizes. 100 x 1,000 points take minutes at the default trials.
  static constexpr std::int32_t MostMapEffects = 100;
  static constexpr std::int32_t MostMapSizes = MostExplicitCurveSizes;
  // The rate x dispersion map: 20 x 20 pairs make 1,600 target searches.
  static constexpr std::int32_t MostRateMapMeans = 20;
  static constexpr std::int32_t MostRateMapRatios = 20;
  // Resamples of the data set when the window first shows how sure each
  // size is: the sizes with 80 % and 90 % assurance then rest on 40 and 20
  // resamples above them, and the default data's take about ten seconds at
  // the default trials on two cores.
  static constexpr std::int32_t DefaultResamples = 200;
  // The most resamples asked for: each is as many target searches as there
  // are reductions, and 10,000 pin the 90 % size far closer than the data
  // themselves can.
  static constexpr std::int32_t MostResamples = 10000;
};

// Every evaluated size is the hauls of two equal groups of at least two
// hauls each: even and at least 4.
inline constexpr std::int32_t SmallestEvaluatedSize = 4;

constexpr bool IsEvaluatedSize(std::int64_t hauls) { return hauls >= SmallestEvaluatedSize && hauls % 2 == 0; }

// The largest evaluated size up to `limit`: 301 gives 300, 3 gives 4.
constexpr std::int32_t EvaluatedSizeAtMost(std::int32_t limit) {
  return std::max(SmallestEvaluatedSize, limit - limit % 2);
}

}  // namespace quorvel
