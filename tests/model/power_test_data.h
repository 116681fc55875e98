// SPDX-License-Identifier: GPL-3.0-or-later
// Data sets and reference cells shared by the power tests.
#pragma once

#include <cstdint>
#include <vector>

#include "model/haul_data.h"
#include "model/run_settings.h"
#include "model/trial_cell.h"

namespace quorvel::test {

// A data set of the given catches, one slot each, among allHauls hauls.
inline THaulData DataSet(const std::vector<std::int32_t>& catches, std::int32_t allHauls) {
  THaulData data;
  for (std::size_t i = 0; i < catches.size(); ++i) data.HaulCatches[i + 1] = catches[i];
  data.CatchHaulCount = static_cast<std::int32_t>(catches.size());
  data.AllHauls = allHauls;
  return data;
}

// 62 hauls: 10 caught one animal, 5 two, 2 three, 1 four, 2 five, 1 six.
inline THaulData DefaultData() {
  std::vector<std::int32_t> catches;
  const int haulsWithCatch[] = {10, 5, 2, 1, 2, 1};
  for (int catch_ = 1; catch_ <= 6; ++catch_) catches.insert(catches.end(), haulsWithCatch[catch_ - 1], catch_);
  return DataSet(catches, 62);
}

inline TRunSettings SettingsWithCriterion(float criterion) {
  TRunSettings settings;
  settings.Criterion = criterion;
  return settings;
}

// A grid cell's job written out field by field, apart from the code under
// test: groups of hauls / 2, no modified draws above 0.99.
inline CellJob ReferenceJob(const THaulData& data, float effect, std::int32_t hauls, std::int32_t trials,
                            float criterion, TestKind test) {
  CellJob job;
  job.data = &data;
  job.controlRange = data.AllHauls;
  job.groupSize = hauls / 2;
  job.modifiedDraws = effect <= 0.99f ? job.groupSize : 0;
  job.modifiedRange = job.modifiedDraws > 0 ? ModifiedRange(data.AllHauls, effect) : 0;
  job.trials = trials;
  job.effect = effect;
  job.criterion = criterion;
  job.test = test;
  return job;
}

}  // namespace quorvel::test
