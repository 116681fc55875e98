// SPDX-License-Identifier: GPL-3.0-or-later
// The negative binomial model of the catch per haul, from mean m and
// variance v: k = m^2 / (v - m), q = m / (m + k), P(x) = P(x-1) q (x+k-1) / x.
// Each routine evaluates in extended precision and rounds to float.
#pragma once

#include <cstdint>

namespace quorvel {

// m * m / (v - m). NBk(1, 2) = 1; NBk(2, 1) = -4; v = m raises
// "Floating point division by zero".
float NBk(float m, float v);

// m / (m + k). NBq(1, 1) = 0.5.
float NBq(float m, float k);

// P(x) from p = P(x - 1): x + k, less 1, divided by x, times q, times p.
float NBNextProb(std::int32_t x, float k, float q, float p);

}  // namespace quorvel
