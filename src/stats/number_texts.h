// SPDX-License-Identifier: GPL-3.0-or-later
// The texts numbers are shown in: "-" before a negative value, no grouping.
#pragma once

#include <cstdint>
#include <string>

#include "stats/number_format.h"

namespace quorvel {

// Decimal text of an integer, "-" before a negative value, no grouping.
std::string IntText(std::int64_t value);

// General number text: 15 significant digits rounded half away from zero
// (on the value's 18 correctly rounded decimal digits), trailing zeros
// dropped; plain notation for 1e-4 <= |v| < 1e15, else "1E15", "1.5E-5".
// 0.1f gives "0.100000001490116", 1.8995241f "1.89952409267426", 0 "0".
std::string GeneralText(long double value, const NumberFormat& format);

// Fixed text with precision 3 and 1 decimal: 3 significant digits and at
// most 1 decimal, half away from zero, one decimal always shown:
// 0.35L gives "0.4", 12.25 "12.3", 47.5 "47.5", 100 "100.0", 0 "0.0".
std::string FixedText(long double value, const NumberFormat& format);

}  // namespace quorvel
