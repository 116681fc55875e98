// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes' defaults, kept with their controls (their Tag) and put back by
// "Restore all settings".
#pragma once

#include <array>
#include <cstdint>

#include "model/test_kind.h"

namespace quorvel::defaults {

// Hauls that caught 1, 2, ... 15 animals in the default data set.
inline constexpr std::array<std::int32_t, 15> Counts{10, 5, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::int32_t AllHauls = 62;
inline constexpr std::array<std::int32_t, 4> Effects{30, 50, 70, 90};     // % reduction
inline constexpr std::array<std::int32_t, 4> TrialHauls{60, 120, 240, 480};
inline constexpr std::int32_t TrialsPerCell = 500;
inline constexpr std::int32_t Criterion = 50;                              // %
inline constexpr TestKind TestIndex = TestKind::LowerLimit;

}  // namespace quorvel::defaults
