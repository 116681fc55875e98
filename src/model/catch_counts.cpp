// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catch_counts.h"

#include "stats/checked_arithmetic.h"
#include "stats/readings.h"
#include "stats/sample_stats.h"

namespace quorvel {

namespace {
constexpr std::int32_t AllHaulsFallback = 2;
}  // namespace

std::int32_t AllHaulsFromText(std::string_view text) {
  const std::int32_t allHauls = LenientInt(text);
  // Zero and negative values fall back to 2; 1 is kept.
  return allHauls >= 1 ? allHauls : AllHaulsFallback;
}

std::int32_t HaulsWithCatches(const CatchCounts& counts) {
  std::int32_t hauls = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    // Skipping counts below zero keeps a box holding "-5" from taking hauls off the others;
    // CheckedAdd raises on overflow.
    if (counts[catch_] > 0) hauls = CheckedAdd(hauls, counts[catch_]);
  }
  return hauls;
}

void FillSlots(const CatchCounts& counts, THaulData& data) {
  std::int32_t nextSlot = 1;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    // The bound only keeps a caller's mistake inside the record.
    for (std::int32_t haul = 0; haul < counts[catch_] && nextSlot <= MaxCatchHauls; ++haul) {
      data.HaulCatches[nextSlot++] = catch_;
    }
  }
  // nextSlot ends one past the last slot written: two hauls of catch 1 and one of catch 3 fill
  // slots 1, 1, 3, leave nextSlot at 4 and set CatchHaulCount to 3.
  data.CatchHaulCount = nextSlot - 1;
}

std::int32_t SlotTotal(const THaulData& data) {
  std::int32_t total = 0;
  // Slots start at 1, so index 0 is never read.
  for (int slot = 1; slot <= data.CatchHaulCount; ++slot) total = CheckedAdd(total, data.HaulCatches[slot]);
  return total;
}

float DataMeanOf(const THaulData& data) { return ToFloat(Divide(data.TotalCaught, data.AllHauls)); }

float DataVarianceOf(const THaulData& data) {
  std::int32_t sumOfSquares = 0;
  for (int slot = 1; slot <= data.CatchHaulCount; ++slot) {
    // Hauls that caught nothing hold no slot and add nothing to the squares; they count only
    // through AllHauls in SampleVariance.
    sumOfSquares = CheckedAdd(sumOfSquares, CheckedMul(data.HaulCatches[slot], data.HaulCatches[slot]));
  }
  return SampleVariance(sumOfSquares, data.TotalCaught, data.AllHauls);
}

}  // namespace quorvel
