// SPDX-License-Identifier: GPL-3.0-or-later
// The run settings: which grid a run computes. Each field follows a box of
// the settings window through a reading rule with its own fallback and cap.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvel {

inline constexpr int GridColumns = 4;  // reductions
inline constexpr int GridRows = 4;     // trial sizes

struct TRunSettings {
  std::array<float, GridColumns + 1> Effects{};            // 1..4, fractions, never above 1
  std::array<std::int32_t, GridRows + 1> TrialHauls{};     // 1..4, both groups, at least 2
  std::int32_t TrialsPerCell = 0;                          // never 0 once read; may be negative
  float Criterion = 0;                                     // fraction, never negative
  // The test is the settings window's current selection: Fields::TestIndex().

  bool operator==(const TRunSettings&) const = default;
};

// The reading rules, each from the current text of its box.
// "30" gives 0.3, "150" 1.0 (capped), "-20" -0.2, "1.5x" 0.15; a number
// beyond the float range raises "Floating point overflow".
float EffectFromText(std::string_view text);
// "60" gives 60; anything below 2 gives 4.
std::int32_t TrialHaulsFromText(std::string_view text);
// "500" gives 500; 0 gives 1; a negative value stands.
std::int32_t TrialsFromText(std::string_view text);
// "50" gives 0.5; "abc" 0; "1e2" 1.0; no cap.
float CriterionFromText(std::string_view text);

}  // namespace quorvel
