// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/sample_stats.h"

#include "stats/checked_arithmetic.h"

namespace quorvel {

// The steps keep the order in which they have always been evaluated, so
// that the error raised for a degenerate sample stays the same.
float SampleVariance(std::int32_t sumSq, std::int32_t sum, std::int32_t n) {
  const std::int32_t sumSquared = CheckedMul(sum, sum);
  const long double meanSquares = Divide(static_cast<long double>(sumSquared), static_cast<long double>(n));
  const long double deviations = Subtract(static_cast<long double>(sumSq), meanSquares);
  const std::int32_t degreesOfFreedom = CheckedSub(n, 1);
  return ToFloat(Divide(deviations, static_cast<long double>(degreesOfFreedom)));
}

float SEDiff(std::int32_t sumSq1, std::int32_t sum1, std::int32_t n1,
             std::int32_t sumSq2, std::int32_t sum2, std::int32_t n2) {
  // Each variance is used as stored, after its rounding to float.
  const float variance1 = SampleVariance(sumSq1, sum1, n1);
  const long double squares1 = Multiply(static_cast<long double>(variance1), static_cast<long double>(CheckedSub(n1, 1)));
  const float variance2 = SampleVariance(sumSq2, sum2, n2);
  const long double squares2 = Multiply(static_cast<long double>(variance2), static_cast<long double>(CheckedSub(n2, 1)));

  const std::int32_t pooledDf = CheckedSub(CheckedAdd(n1, n2), 2);
  const long double pooledVariance = Divide(Add(squares1, squares2), static_cast<long double>(pooledDf));

  const std::int32_t sizeSum = CheckedAdd(n1, n2);
  const std::int32_t sizeProduct = CheckedMul(n1, n2);
  const long double factor = Divide(static_cast<long double>(sizeSum), static_cast<long double>(sizeProduct));

  return ToFloat(Sqrt(Multiply(pooledVariance, factor)));
}

}  // namespace quorvel
