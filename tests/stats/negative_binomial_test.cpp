// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "error_message.h"
#include "stats/checked_arithmetic.h"
#include "stats/messages.h"
#include "stats/negative_binomial.h"

namespace quorvel {
namespace {

using test::ErrorMessage;

// P(0) as the data-set generator forms it: exp(-k ln(m / k + 1)).
float FirstProbability(float m, float k) {
  const long double mean = m;
  const long double dispersion = k;
  return ToFloat(Exp(Multiply(-dispersion, Ln(Add(Divide(mean, dispersion), 1.0L)))));
}

// P(0) .. P(last), each step fed the float result of the one before.
std::vector<float> Probabilities(float m, float v, int last) {
  const float k = NBk(m, v);
  const float q = NBq(m, k);
  std::vector<float> p{FirstProbability(m, k)};
  for (std::int32_t x = 1; x <= last; ++x) p.push_back(NBNextProb(x, k, q, p.back()));
  return p;
}

TEST(NegativeBinomial, DispersionAndRatio) {
  EXPECT_EQ(NBk(1, 2), 1.0f);
  EXPECT_EQ(NBk(3, 6), 3.0f);
  EXPECT_EQ(NBk(2, 1), -4.0f);
  EXPECT_EQ(NBq(1, 1), 0.5f);
  EXPECT_EQ(NBq(2, -4), -1.0f);
  // 4097^2 has no exact float: formed in float, the quotient would be 5595136.
  EXPECT_EQ(NBk(4097, 4100), 5595136.5f);
}

TEST(NegativeBinomial, Sequences) {
  struct Case {
    const char* name;
    float m, v;
    std::vector<float> p;
  };
  const Case cases[] = {
      {"m 1 v 2 halves", 1, 2, {0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f}},
      {"m 3 v 6", 3, 6, {0.125f, 0.1875f, 0.1875f, 0.15625f}},
      {"m 2 v 1 is binomial of 4", 2, 1, {0.0625f, 0.25f, 0.375f, 0.25f, 0.0625f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Probabilities(c.m, c.v, static_cast<int>(c.p.size()) - 1), c.p) << c.name;
  }
}

TEST(NegativeBinomial, BelowThePoissonVarianceSignsAlternateBeyondN) {
  const std::vector<float> p = Probabilities(1, 0.7f, 7);
  for (int x = 0; x <= 4; ++x) EXPECT_GT(p[static_cast<std::size_t>(x)], 0.0f) << "x " << x;
  EXPECT_LT(p[5], 0.0f);
  EXPECT_GT(p[6], 0.0f);
  EXPECT_LT(p[7], 0.0f);
}

TEST(NegativeBinomial, Errors) {
  EXPECT_EQ(ErrorMessage([] { NBk(1, 1); }), message::DivisionByZero);
  EXPECT_EQ(ErrorMessage([] { NBk(0, 0); }), message::InvalidOperation);
  EXPECT_EQ(ErrorMessage([] { NBq(1, -1); }), message::DivisionByZero);
  EXPECT_EQ(ErrorMessage([] { NBq(0, 0); }), message::InvalidOperation);
  // 10^70 over one float step of 10^35 is beyond the float range.
  EXPECT_EQ(ErrorMessage([] { NBk(1e35f, std::nextafter(1e35f, 2e35f)); }), message::FloatOverflow);
  EXPECT_EQ(ErrorMessage([] { NBNextProb(1, 3e38f, 1, 3e38f); }), message::FloatOverflow);
}

}  // namespace
}  // namespace quorvel
