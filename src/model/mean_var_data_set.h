// SPDX-License-Identifier: GPL-3.0-or-later
// The data set "Run from Mean & Var" runs on, from the numbers alone: the
// data set built from a mean and a variance, then rebuilt from the count
// boxes and All Hauls as the run's first step reads them back. No box, no
// locale and no generator is involved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/catch_counts.h"
#include "model/haul_data.h"

namespace quorvel {

// The warnings the rebuild shows, in words.
inline constexpr std::string_view Over200Warning =
    "more than 200 hauls with catches: the data set is left without catches";
inline constexpr std::string_view CatchesExceedHaulsWarning = "more hauls with catches than hauls in all";

struct RebuiltDataSet {
  THaulData data;
  // DataMean and DataVariance were computed; not so when more than 200
  // hauls with catches left the record without catches (they are then 0).
  bool hasStatistics = false;
  std::string warning;  // one of the two above, or ""
};

// The rebuild from count boxes holding the counts and an All Hauls box
// holding allHauls (at least 1), on a record at zero: counts below zero add
// no hauls; more than 200 hauls with catches leave no catch, and the record
// as the rebuild leaves it (CatchHaulCount 1, every slot 0); more hauls with
// catches than all hauls warn and go on. Raises what the rebuild raises.
RebuiltDataSet RebuildFromCounts(const CatchCounts& counts, std::int32_t allHauls);

// The data set from a mean and a variance written with "." (any text the
// strict real reading takes), read as the boxes would read them, then
// rebuilt. Raises the errors "Run from Mean & Var" raises for those boxes.
RebuiltDataSet DataSetFromMeanVar(std::string_view meanText, std::string_view varianceText);

}  // namespace quorvel
