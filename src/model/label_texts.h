// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the model writes into the main window's labels, each with its
// trailing blanks.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// "Total caught = 46  "
std::string TotalCaughtText(std::int32_t total);
// "Hauls with catches = 21"
std::string HaulsWithText(std::int32_t hauls);
// "Trials run for each cell = 500   "
std::string TrialsPerCellText(std::int32_t trials);
// "SE of difference between means < 50% of expected reduction."
std::string SETestText(std::int32_t percent);

}  // namespace quorvel
