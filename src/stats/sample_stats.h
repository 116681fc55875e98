// SPDX-License-Identifier: GPL-3.0-or-later
// Sample statistics from integer sums: the variance of a set of counts and
// the pooled standard error of the difference of two means. Each is
// evaluated in extended precision and rounded to float on return.
#pragma once

#include <cstdint>

namespace quorvel {

// The largest |Sum| whose square fits in 32 bits: SampleVariance squares it.
inline constexpr std::int32_t LargestSquarableSum = 46340;

// (SumSq - Sum^2 / N) / (N - 1). SampleVariance(14, 6, 3) = 1,
// SampleVariance(150, 46, 62) = 1.8995241. A |Sum| above LargestSquarableSum
// raises "Integer overflow"; N = 1 raises "Floating point division by zero", or
// "Invalid floating point operation" when the numerator is zero too.
float SampleVariance(std::int32_t sumSq, std::int32_t sum, std::int32_t n);

// Square root of the pooled variance times (1/N1 + 1/N2), group 1 first:
// SEDiff(14, 6, 3, 56, 12, 3) = 1.2909944.
float SEDiff(std::int32_t sumSq1, std::int32_t sum1, std::int32_t n1,
             std::int32_t sumSq2, std::int32_t sum2, std::int32_t n2);

}  // namespace quorvel
