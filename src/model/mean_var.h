// SPDX-License-Identifier: GPL-3.0-or-later
// The data set from a mean and a variance, step by step: the expected
// numbers of hauls catching 1 to 15 animals under the negative binomial
// model. "Run from Mean & Var" takes these steps with the boxes' values and
// writes the boxes between them; the rate map takes them with its own
// numbers. Each step raises the number services' errors.
#pragma once

#include <cstdint>

#include "model/catch_counts.h"

namespace quorvel {

// All Hauls of a data set from mean and variance: 200 per unit of mean, but
// never fewer than this.
inline constexpr std::int32_t LeastAllHauls = 150;

// The mean the model is built from: the value read stored as a float, a
// mean of 0 taken as 0.001. Raises "Floating point overflow" beyond the
// float range.
float MeanToGenerateFrom(long double readMean);
// The variance: the value read stored as a float; one equal to the mean
// (as MeanToGenerateFrom left it) becomes 1.001 times the mean, and none is
// below half the mean.
float VarianceToGenerateFrom(long double readVariance, float mean);
// 200 / mean truncated toward zero, at least LeastAllHauls; a quotient
// beyond the 32-bit range raises "Invalid floating point operation".
std::int32_t GeneratedAllHauls(float mean);

// k, q and P(0) of the model.
struct NegativeBinomialStart {
  float k = 0;
  float q = 0;
  float p0 = 0;
};
NegativeBinomialStart StartOfModel(float mean, float variance);

// For catch 1 to 15 in turn, allHauls x P(catch) rounded to the nearest
// whole number, ties to even, with the hauls with catches counted as they
// come (a sum beyond 32 bits raises at the count that makes it). Counts may
// be negative, or add up to more than the record's slots, when the
// variance is below the mean.
struct GeneratedCounts {
  CatchCounts counts{};
  std::int32_t haulsWithCatches = 0;
};
GeneratedCounts CountsOfModel(const NegativeBinomialStart& start, std::int32_t allHauls);

}  // namespace quorvel
