// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/mean_var_data_set.h"

#include "model/mean_var.h"
#include "stats/number_format.h"
#include "stats/readings.h"

namespace quorvel {

RebuiltDataSet RebuildFromCounts(const CatchCounts& counts, std::int32_t allHauls) {
  RebuiltDataSet rebuilt;
  THaulData& data = rebuilt.data;
  data.AllHauls = allHauls;
  data.CatchHaulCount = 1;  // the rebuild's next slot, where it stops when the counts do not fit
  const std::int32_t hauls = HaulsWithCatches(counts);
  // Past 200 hauls with catches the result has a warning but no statistics: only AllHauls and
  // CatchHaulCount 1 are set.
  if (hauls > MaxCatchHauls) {
    rebuilt.warning = Over200Warning;
    return rebuilt;
  }
  // Only a warning: the slots, total, mean and variance are still computed.
  if (hauls > allHauls) rebuilt.warning = CatchesExceedHaulsWarning;
  FillSlots(counts, data);
  data.TotalCaught = SlotTotal(data);
  data.DataMean = DataMeanOf(data);
  data.DataVariance = DataVarianceOf(data);
  rebuilt.hasStatistics = true;
  return rebuilt;
}

RebuiltDataSet DataSetFromMeanVar(std::string_view meanText, std::string_view varianceText) {
  // The decimal point is always ".", whatever the locale. The generated counts, negative ones
  // included, go to the rebuild as they are, and the rebuild's own count of hauls with catches
  // decides whether they fit.
  const NumberFormat withPoint{"."};
  const float mean = MeanToGenerateFrom(StrictReal(meanText, withPoint));
  const float variance = VarianceToGenerateFrom(StrictReal(varianceText, withPoint), mean);
  const std::int32_t allHauls = GeneratedAllHauls(mean);
  const GeneratedCounts generated = CountsOfModel(StartOfModel(mean, variance), allHauls);
  return RebuildFromCounts(generated.counts, allHauls);
}

}  // namespace quorvel
