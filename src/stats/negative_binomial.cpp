// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/negative_binomial.h"

#include "stats/checked_arithmetic.h"

namespace quorvel {

float NBk(float m, float v) {
  const long double mean = m;
  const long double variance = v;
  return ToFloat(Divide(Multiply(mean, mean), Subtract(variance, mean)));
}

float NBq(float m, float k) {
  const long double mean = m;
  return ToFloat(Divide(mean, Add(mean, static_cast<long double>(k))));
}

// Evaluated as x + k, less 1, divided by x, times q, times p: the order in
// which the generated data sets have always been computed.
float NBNextProb(std::int32_t x, float k, float q, float p) {
  const long double catchCount = x;
  long double term = Add(catchCount, static_cast<long double>(k));
  term = Subtract(term, 1.0L);
  term = Divide(term, catchCount);
  term = Multiply(term, static_cast<long double>(q));
  term = Multiply(term, static_cast<long double>(p));
  return ToFloat(term);
}

}  // namespace quorvel
