// SPDX-License-Identifier: GPL-3.0-or-later
// A data set with only a handful of hauls with catches says little about
// any trial size found from it, whatever the simulation's precision, and
// the sizes are shown with a sentence that says so.
#pragma once

#include <cstdint>
#include <string>

#include "model/haul_data.h"

namespace quorvel {

// Below this many hauls with catches, the sentence is shown.
inline constexpr std::int32_t FewHaulsWithCatches = 10;

// "Only 6 hauls with catches were observed: every size above is uncertain."
// for a data set with 6 hauls with catches; "" from FewHaulsWithCatches on.
std::string FewCatchesSentence(const THaulData& data);

}  // namespace quorvel
