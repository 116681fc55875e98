// SPDX-License-Identifier: GPL-3.0-or-later
// Limits of the data set built from a typed mean and variance.
#pragma once

#include <cstdint>

namespace quorvel {

// All Hauls of a data set from mean and variance: 200 per unit of mean, but
// never fewer than this.
inline constexpr std::int32_t LeastAllHauls = 150;

}  // namespace quorvel
