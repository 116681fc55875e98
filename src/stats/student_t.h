// SPDX-License-Identifier: GPL-3.0-or-later
// One-tailed 5 % critical values of Student's t from a fixed table.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

// Entries 1..30 for 1..30 degrees of freedom, 31..34 for the bands 31-39,
// 40-59, 60-119 and 120 and more; entry 0 is unused. A constant table, each
// entry the float nearest its three-decimal figure.
extern const std::array<float, 35> CriticalT;

// The first degrees of freedom of the table's last band: from here on every
// df has the same critical value, the normal distribution's.
inline constexpr std::int32_t CriticalTLastBandStart = 120;

// The critical value for df degrees of freedom; 100000 for df <= 0.
// StudentT(30) = 1.697, StudentT(31) = 1.684, StudentT(1000) = 1.645.
float StudentT(std::int32_t df);

}  // namespace quorvel
