// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the model writes into the windows, and the labels' start texts.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "model/fields.h"

namespace quorvel::texts {

inline constexpr std::string_view TotalCaught = "Total caught = ";     // + total + 2 blanks
inline constexpr std::string_view HaulsWith = "Hauls with catches = ";
inline constexpr std::string_view TrialsPerCell = "Trials run for each cell = ";  // + n + 3 blanks
inline constexpr std::string_view SETestStart = "SE of difference between means < ";
inline constexpr std::string_view SETestEnd = "% of expected reduction.";
inline constexpr std::string_view LowerLimitTest = "Lower 95% confidence limit of effect (difference in means) > 0";
inline constexpr std::string_view NoMean = "####";  // mean and variance when the data can't give them
inline constexpr std::string_view CellPlaceholder = "       #####";
inline constexpr std::string_view EffectCorner = "   Effect as % =";

// Labels as the main window is built, before the first activation.
inline constexpr std::array<std::pair<Field, std::string_view>, 6> StartLabels{{
    {Field::TotalCaughtLabel, "Total caught = "},
    {Field::HaulsWithLabel, "Hauls with bycatch = "},
    {Field::TrialsPerCellLabel, "Trials run for each cell = "},
    {Field::TestTypeLabel, "test level"},
    {Field::Over200Label, "   Hauls with catches can't exceed 200. Scale down your data . . .    "},
    {Field::CatchesExceedHaulsLabel, "  CATCHES WITH HAULS > ALL HAULS!    "},
}};

}  // namespace quorvel::texts
