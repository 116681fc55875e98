// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed texts the model writes into the windows. Texts made from a number
// are in label_texts.h and grid_texts.h; start texts in boxes.h.
#pragma once

#include <string_view>

namespace quorvel::texts {

inline constexpr std::string_view LowerLimitTest = "Lower 95% confidence limit of effect (difference in means) > 0";
inline constexpr std::string_view NoFigure = "####";  // mean and variance when the data can't give them
inline constexpr std::string_view CellPlaceholder = "       #####";

}  // namespace quorvel::texts
