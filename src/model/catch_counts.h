// SPDX-License-Identifier: GPL-3.0-or-later
// From counts of hauls by catch to the haul data set: the arithmetic the
// rebuild from the count boxes and the data set from mean and variance
// share, apart from any box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/haul_data.h"

namespace quorvel {

// count[k] hauls caught k animals, k = 1 to 15; index 0 unused. A count may
// be negative, as a count box may hold one.
using CatchCounts = std::array<std::int32_t, MaxCatch + 1>;

// All Hauls as a rebuild reads its box: "62" gives 62; below 1, or no
// number, gives 2.
std::int32_t AllHaulsFromText(std::string_view text);

// The hauls with catches the counts give: counts below zero add no hauls.
// Raises "Integer overflow" beyond the 32-bit range.
std::int32_t HaulsWithCatches(const CatchCounts& counts);

// Writes count[k] slots of catch k from slot 1 on, catch 1 first, and sets
// CatchHaulCount to the slots written; counts below zero write nothing.
// The slots must be zero and the counts must fit (HaulsWithCatches <= 200).
void FillSlots(const CatchCounts& counts, THaulData& data);

// The sum of slots 1 to CatchHaulCount, checked.
std::int32_t SlotTotal(const THaulData& data);

// The mean and variance of the catch per haul over AllHauls hauls, as the
// rebuild stores them: TotalCaught / AllHauls and the sample variance, each
// in extended precision rounded to float. The variance raises what
// SampleVariance raises (AllHauls 1 divides by zero).
float DataMeanOf(const THaulData& data);
float DataVarianceOf(const THaulData& data);

}  // namespace quorvel
