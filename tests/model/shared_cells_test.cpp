// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over a cell's draws for many data sets gives each of them
// exactly what its cell alone gives: the same successes, or the same error.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data_resamples.h"
#include "model/power_engine.h"
#include "model/shared_cells.h"
#include "model/trial_cell.h"
#include "model/worker_pool.h"
#include "power_test_data.h"
#include "stats/messages.h"
#include "stats/random.h"

namespace quorvel::test {
namespace {

struct Cell {
  std::vector<THaulData> dataSets;
  TRunSettings settings;
  TestKind test = TestKind::LowerLimit;
  float effect = 0.3f;
  std::int32_t hauls = 60;
  std::int32_t trials = 500;
};

std::string Describe(const Cell& cell) {
  std::ostringstream text;
  text << cell.dataSets.size() << " data sets of " << cell.dataSets.front().AllHauls << " hauls, effect " << cell.effect
       << ", " << cell.hauls << " hauls, " << cell.trials << " trials, criterion " << cell.settings.Criterion
       << ", test " << static_cast<int>(cell.test);
  return text.str();
}

// What the power engine's cell gives the data set alone.
CellResult Alone(const Cell& cell, const THaulData& data) {
  CellResult result;
  try {
    Random random;
    result.successes = CellSuccesses(PowerCellJob(data, cell.settings, cell.test, cell.effect, cell.hauls, cell.trials),
                                     random);
  } catch (const Error& error) {
    result.error = error.what();
  }
  return result;
}

// Shared with every kernel, on the given pool; returns whether it shared.
bool ExpectSharedEqualsAlone(const Cell& cell, WorkerPool& pool) {
  SCOPED_TRACE(Describe(cell));
  std::vector<const THaulData*> dataSets;
  for (const THaulData& data : cell.dataSets) dataSets.push_back(&data);
  std::vector<CellResult> alone;
  for (const THaulData& data : cell.dataSets) alone.push_back(Alone(cell, data));
  bool shared = false;
  for (DrawKernel kernel : {DrawKernel::Avx512VL, DrawKernel::Portable}) {
    SharedCell shareable(dataSets, cell.settings, cell.test, cell.effect, cell.hauls, cell.trials, kernel);
    shared = shareable.Shared();
    EXPECT_EQ(
        SharedCellSuccesses(dataSets, cell.settings, cell.test, cell.effect, cell.hauls, cell.trials, pool, kernel),
        alone)
        << (kernel == DrawKernel::Portable ? "portable" : "vector") << " kernels";
  }
  return shared;
}

THaulData FromCounts(const CatchCounts& counts, std::int32_t allHauls) {
  std::vector<std::int32_t> catches;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) catches.insert(catches.end(), counts[catch_], catch_);
  return DataSet(catches, allHauls);
}

TEST(SharedCell, RandomDataSetsAndSizesGiveWhatEachCellAloneGives) {
  std::mt19937 pick(190411);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(pick); };
  const float effects[] = {0.3f, 0.5f, 0.7f, 0.9f, 0.99f, 0.995f, 1.0f, 0.0f, -0.25f, -500.0f, 0.123f};
  const std::int32_t sizes[] = {4, 6, 8, 16, 20, 62, 120, 480, 1000};
  const float criteria[] = {0.5f, 0.1f, 1.0f, 0.0f, 0.75f};
  WorkerPool pool(2);
  int sharedCells = 0;
  const int scenarios = 150;
  for (int scenario = 0; scenario < scenarios; ++scenario) {
    Cell cell;
    const std::int32_t allHauls = uniform(1, 5) == 1 ? uniform(1, 30) : uniform(20, 400);
    // A base data set and resamples of it, as the uncertainty's cells hold,
    // and now and then data sets with slots in no order, negative catches
    // and more steps than catches from the boxes give.
    CatchCounts base{};
    for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) base[catch_] = uniform(0, 3) == 0 ? uniform(1, 12) : 0;
    THaulData baseData = FromCounts(base, allHauls);
    baseData.CatchHaulCount = std::min(baseData.CatchHaulCount, MaxCatchHauls);
    const int resamples = uniform(1, 12);
    for (const CatchCounts& counts : ResampleCounts(baseData, resamples)) {
      cell.dataSets.push_back(FromCounts(counts, allHauls));
      if (cell.dataSets.back().CatchHaulCount > MaxCatchHauls) cell.dataSets.pop_back();
    }
    if (uniform(0, 3) == 0) {
      THaulData odd = DataSet({}, allHauls);
      odd.CatchHaulCount = uniform(0, MaxCatchHauls);
      for (std::int32_t slot = 1; slot <= odd.CatchHaulCount; ++slot) odd.HaulCatches[slot] = uniform(-3, 40);
      cell.dataSets.push_back(odd);
    }
    if (cell.dataSets.empty()) cell.dataSets.push_back(baseData);
    cell.settings = SettingsWithCriterion(criteria[uniform(0, 4)]);
    cell.test = uniform(0, 1) == 0 ? TestKind::StandardError : TestKind::LowerLimit;
    cell.effect = effects[uniform(0, 10)];
    cell.hauls = sizes[uniform(0, 8)];
    cell.trials = uniform(0, 9) == 0 ? uniform(-3, 40) : uniform(1, 700);
    sharedCells += ExpectSharedEqualsAlone(cell, pool) ? 1 : 0;
  }
  // Only cells without trials, and data sets whose squared catches times
  // the draws leave 32 bits, run alone.
  EXPECT_GT(sharedCells, scenarios * 3 / 4);
}

TEST(SharedCell, DefaultDataResamplesAtTheSearchesSizesUnderBothTests) {
  const THaulData data = DefaultData();
  Cell cell;
  for (const CatchCounts& counts : ResampleCounts(data, 40)) cell.dataSets.push_back(*DataSetFromCounts(counts, 62));
  cell.dataSets.push_back(data);
  cell.settings = SettingsWithCriterion(0.5f);
  WorkerPool pool(0);
  for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
    for (float effect : {0.3f, 0.9f}) {
      for (std::int32_t hauls : {4, 64, 802, 2048}) {
        cell.test = test;
        cell.effect = effect;
        cell.hauls = hauls;
        cell.trials = 1001;  // pieces of 512 trials, the last one short
        EXPECT_TRUE(ExpectSharedEqualsAlone(cell, pool));
      }
    }
  }
}

TEST(SharedCell, ErrorsAreEachDataSetsOwn) {
  // 200 hauls that caught 15 among 201: at 6,400 hauls a control sum passes
  // 46,340, which SEDiff cannot square; the default counts among the same
  // hauls stay far below it.
  CatchCounts fifteens{};
  fifteens[15] = 200;
  const CatchCounts defaults = {0, 10, 5, 2, 1, 2, 1};
  Cell mixed;
  mixed.dataSets = {FromCounts(fifteens, 201), FromCounts(defaults, 201), FromCounts(fifteens, 201)};
  mixed.settings = SettingsWithCriterion(0.5f);
  mixed.effect = 0.9f;
  mixed.hauls = 6400;
  mixed.trials = 40;
  WorkerPool pool(1);
  for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
    mixed.test = test;
    EXPECT_TRUE(ExpectSharedEqualsAlone(mixed, pool));
    EXPECT_EQ(Alone(mixed, mixed.dataSets[0]).error, "Integer overflow");
    EXPECT_EQ(Alone(mixed, mixed.dataSets[1]).error, "");
  }

  // A catch whose square leaves 32 bits, and groups too large for SEDiff to
  // multiply their sizes: such cells run each data set alone.
  THaulData huge = DefaultData();
  huge.HaulCatches[21] = 46341;
  Cell alone;
  alone.dataSets = {huge, DefaultData()};
  alone.settings = SettingsWithCriterion(0.5f);
  alone.trials = 30;
  EXPECT_FALSE(ExpectSharedEqualsAlone(alone, pool));
  alone.dataSets = {FromCounts({0, 200}, 200), FromCounts({0, 100}, 200)};
  alone.hauls = 92682;
  alone.trials = 2;
  EXPECT_FALSE(ExpectSharedEqualsAlone(alone, pool));
}

TEST(SharedCell, VectorKernelsWhereTheProcessorHasThem) {
#if defined(__x86_64__)
  EXPECT_EQ(ChooseSharedCellKernels(DrawKernel::Avx2).kind == DrawKernel::Avx2,
            __builtin_cpu_supports("avx2") != 0);
#endif
  EXPECT_EQ(ChooseSharedCellKernels(DrawKernel::Portable).kind, DrawKernel::Portable);
}

}  // namespace
}  // namespace quorvel::test
