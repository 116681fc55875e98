// SPDX-License-Identifier: GPL-3.0-or-later
// The haul data set: the program's picture of the fishery.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel {

inline constexpr int MaxCatchHauls = 200;  // slots for hauls that caught anything
inline constexpr int MaxCatch = 15;        // one count box per catch of 1 to 15 animals
// The mean and variance boxes show the first characters of the general
// number text: a cut, never a rounding.
inline constexpr std::size_t ShownCharacters = 6;

struct THaulData {
  // Slots 1..CatchHaulCount hold the catch of each haul that caught
  // anything, in ascending order of catch; every other slot holds 0.
  // Index 0 is unused.
  std::array<std::int32_t, MaxCatchHauls + 1> HaulCatches{};
  std::int32_t CatchHaulCount = 0;
  std::int32_t TotalCaught = 0;
  std::int32_t AllHauls = 0;     // with and without catches, never below 1 once read
  float DataMean = 0;
  float DataVariance = 0;

  bool operator==(const THaulData&) const = default;
};

}  // namespace quorvel
