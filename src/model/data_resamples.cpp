// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/data_resamples.h"

#include <algorithm>

#include "stats/checked_arithmetic.h"
#include "stats/random.h"
#include "stats/sample_stats.h"

namespace quorvel {

std::vector<CatchCounts> ResampleCounts(const THaulData& data, std::int32_t count) {
  Random random;
  random.SetSeed(ResampleSeed);
  const auto hauls = static_cast<std::uint32_t>(std::max(data.AllHauls, 0));
  const auto catchHauls = static_cast<std::uint32_t>(std::clamp(data.CatchHaulCount, 0, MaxCatchHauls));
  std::vector<CatchCounts> resamples;
  resamples.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t b = 0; b < count; ++b) {
    CatchCounts counts{};
    for (std::uint32_t draw = 0; draw < hauls; ++draw) {
      const std::uint32_t r = random.Below(hauls);
      if (r >= catchHauls) continue;
      const std::int32_t catch_ = data.HaulCatches[r + 1];
      if (catch_ >= 1 && catch_ <= MaxCatch) ++counts[static_cast<std::size_t>(catch_)];
    }
    resamples.push_back(counts);
  }
  return resamples;
}

// The rebuild's steps on a record that starts cleared, without the boxes:
// counts below zero fill nothing, the slots take the catches in ascending
// order, then the total, the mean and the variance as the rebuild forms
// them.
std::optional<THaulData> DataSetFromCounts(const CatchCounts& counts, std::int32_t allHauls) {
  std::int32_t hauls = 0;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    if (counts[catch_] > 0) hauls = CheckedAdd(hauls, counts[catch_]);
  }
  if (hauls > MaxCatchHauls) return std::nullopt;

  THaulData data;
  data.AllHauls = allHauls;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
    for (std::int32_t haul = 0; haul < counts[catch_]; ++haul) data.HaulCatches[++data.CatchHaulCount] = catch_;
  }
  std::int32_t sumOfSquares = 0;
  for (int slot = 1; slot <= data.CatchHaulCount; ++slot) {
    data.TotalCaught = CheckedAdd(data.TotalCaught, data.HaulCatches[slot]);
    sumOfSquares = CheckedAdd(sumOfSquares, CheckedMul(data.HaulCatches[slot], data.HaulCatches[slot]));
  }
  data.DataMean = ToFloat(Divide(data.TotalCaught, data.AllHauls));
  data.DataVariance = SampleVariance(sumOfSquares, data.TotalCaught, data.AllHauls);
  return data;
}

}  // namespace quorvel
