// SPDX-License-Identifier: GPL-3.0-or-later
// The fast cell against the serial reference loop: the same successes, the
// same error (the first failing trial's message) and the same generator
// position afterwards, over many random cells and the cells that fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/fast_cell.h"
#include "model/haul_data.h"
#include "model/headless_program.h"
#include "model/run_settings.h"
#include "model/trial_cell.h"
#include "model/worker_pool.h"
#include "stats/messages.h"
#include "stats/random.h"

namespace quorvel {
namespace {

// What a cell gave: its successes or its error, and where the generator stands.
struct Outcome {
  std::optional<std::int32_t> successes;
  std::string error;
  std::uint32_t seedAfter = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  if (outcome.successes) out << *outcome.successes << " successes";
  if (!outcome.error.empty()) out << "error \"" << outcome.error << "\"";
  return out << ", seed " << outcome.seedAfter;
}

template <typename Cell>
Outcome RunCell(Cell&& cell, const CellJob& job, std::uint32_t seed) {
  Random random;
  random.SetSeed(seed);
  Outcome outcome;
  try {
    outcome.successes = cell(job, random);
  } catch (const Error& error) {
    outcome.error = error.what();
  }
  outcome.seedAfter = random.Seed();
  return outcome;
}

// Slots filled as the rebuild fills them: counts[c - 1] hauls that caught c,
// in ascending order of catch, capped at the slots there are.
THaulData DataFromCounts(const std::vector<std::int32_t>& counts, std::int32_t allHauls) {
  THaulData data;
  std::int32_t slot = 0;
  for (std::size_t c = 0; c < counts.size(); ++c) {
    for (std::int32_t i = 0; i < counts[c] && slot < MaxCatchHauls; ++i) {
      data.HaulCatches[++slot] = static_cast<std::int32_t>(c + 1);
    }
  }
  data.CatchHaulCount = slot;
  data.AllHauls = allHauls;
  return data;
}

// The data set a fresh program rebuilds from its default boxes.
THaulData DefaultData() {
  HeadlessProgram program;
  program.model.PriorsArrayWorks();
  return program.model.data;
}

// The job the run builds for a cell of one trial size and one reduction.
CellJob Job(const THaulData& data, std::int32_t trialHauls, float effect, std::int32_t trials, TestKind test,
            float criterion = 0.5f) {
  const TRunSettings settings{
      .Effects = {0, effect}, .TrialHauls = {0, trialHauls}, .TrialsPerCell = trials, .Criterion = criterion};
  return MakeCellJob(settings, data, 1, 1, test);
}

std::string Describe(const CellJob& job, std::uint32_t seed) {
  std::ostringstream text;
  text << "slots " << job.data->CatchHaulCount << ", control range " << job.controlRange << ", group size "
       << job.groupSize << ", modified draws " << job.modifiedDraws << " below " << job.modifiedRange << ", trials " << job.trials
       << ", effect " << job.effect << ", criterion " << job.criterion << ", test " << TestItem(job.test) << ", seed "
       << seed;
  return text.str();
}

// Every way to the fast result must match the serial loop exactly.
void ExpectSameAsSerial(const CellJob& job, std::uint32_t seed) {
  SCOPED_TRACE(Describe(job, seed));
  const Outcome serial = RunCell(SerialCellSuccesses, job, seed);
  EXPECT_EQ(RunCell(CellSuccesses, job, seed), serial);
  auto expectSameOrDeclined = [&](const Outcome& fast, const char* way) {
    // A cell the fast way declines leaves the generator alone.
    if (!fast.successes && fast.error.empty()) {
      EXPECT_EQ(fast.seedAfter, seed) << way;
    } else {
      EXPECT_EQ(fast, serial) << way;
    }
  };
  expectSameOrDeclined(RunCell(FastCellSuccesses, job, seed), "shared");
  for (DrawKernel kernel : {DrawKernel::Avx512VL, DrawKernel::Avx2, DrawKernel::Portable}) {
    const auto withKernel = [kernel](const CellJob& j, Random& r) { return FastCellSuccessesWith(kernel, j, r); };
    expectSameOrDeclined(RunCell(withKernel, job, seed), kernel == DrawKernel::Portable ? "portable" : "vector");
  }
}

TEST(FastCell, StepThresholdsSplitTheSeedsExactly) {
  auto draw = [](std::uint32_t seed, std::uint32_t range) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(range) * seed) >> 32);
  };
  const std::uint32_t ranges[] = {2, 3, 62, 64, 89, 620, 4096, 6200, 0x80000000u, 0xFFFFFFFFu};
  for (std::uint32_t range : ranges) {
    for (std::uint32_t first : {1u, 2u, 21u, 31u, 32u, range / 2, range - 1}) {
      if (first == 0 || first >= range) continue;
      const std::uint32_t least = LeastSeedReaching(first, range);
      EXPECT_GE(draw(least, range), first) << first << " below " << range;
      EXPECT_LT(draw(least - 1, range), first) << first << " below " << range;
    }
  }
}

TEST(FastCell, RandomCellsMatchTheSerialLoop) {
  std::mt19937 pick(20240611);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(pick); };
  const float effects[] = {0.3f, 0.5f, 0.7f, 0.9f, 0.99f, 0.995f, 1.0f, 0.0f, -0.25f, -1.0f, -500.0f, 0.123f};
  const std::int32_t trialHauls[] = {4, 6, 7, 9, 20, 60, 61, 63, 120, 241, 480};
  const float criteria[] = {0.5f, 0.1f, 1.0f, 0.0f, 0.75f};
  for (int scenario = 0; scenario < 400; ++scenario) {
    std::vector<std::int32_t> counts(static_cast<std::size_t>(uniform(0, 15)));
    for (std::int32_t& count : counts) count = uniform(0, 3) == 0 ? 0 : uniform(1, 12);
    std::int32_t slots = 0;
    for (std::int32_t count : counts) slots += count;
    // Sometimes fewer hauls than hauls with catches, as a careless entry gives.
    const std::int32_t allHauls = uniform(0, 4) == 0 ? uniform(1, 30) : slots + uniform(1, 400);
    THaulData data = DataFromCounts(counts, allHauls);
    if (uniform(0, 4) == 0) {
      // Slots in no order and with many distinct catches, negative ones too:
      // more steps than the counting kernel takes.
      data.CatchHaulCount = uniform(0, MaxCatchHauls);
      for (std::int32_t slot = 1; slot <= data.CatchHaulCount; ++slot) data.HaulCatches[slot] = uniform(-3, 40);
    }
    const float effect = effects[uniform(0, 11)];
    const std::int32_t hauls = trialHauls[uniform(0, 10)];
    const std::int32_t trials = uniform(0, 5) == 0 ? uniform(-3, 40) : uniform(1, 700);
    const CellJob job = Job(data, hauls, effect, trials, TestOfItem(uniform(0, 1)), criteria[uniform(0, 4)]);
    ExpectSameAsSerial(job, static_cast<std::uint32_t>(pick()));
  }
}

TEST(FastCell, LargeCellsSharedOverTheCoresMatchTheSerialLoop) {
  const THaulData data = DefaultData();
  for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
    for (float effect : {0.3f, 0.9f, 0.99f}) {
      // 3001 trials of 240 draws and more: enough to be split into pieces, one of them short.
      ExpectSameAsSerial(Job(data, 120, effect, 3001, test), 0);
      ExpectSameAsSerial(Job(data, 480, effect, 2017, test), 987654321u);
    }
  }
}

TEST(FastCell, CoversEveryOrdinaryCell) {
  const THaulData data = DefaultData();
  for (std::int32_t hauls : {60, 120, 240, 480, 2, 4}) {
    for (float effect : {0.3f, 0.5f, 0.7f, 0.9f}) {
      Random random;
      const CellJob job = Job(data, hauls, effect, 16, TestKind::LowerLimit);
      const bool groupOfOne = hauls == 2;
      EXPECT_EQ(FastCellSuccesses(job, random).has_value(), !groupOfOne) << hauls << " hauls, effect " << effect;
    }
  }
#if defined(__x86_64__)
  // Each vector kernel serves the default data where the processor has it.
  const std::pair<DrawKernel, bool> kernels[] = {{DrawKernel::Avx512VL, __builtin_cpu_supports("avx512vl") != 0},
                                                  {DrawKernel::Avx2, __builtin_cpu_supports("avx2") != 0}};
  for (const auto& [kernel, available] : kernels) {
    Random random;
    EXPECT_EQ(FastCellSuccessesWith(kernel, Job(data, 60, 0.5f, 16, TestKind::StandardError), random).has_value(), available);
  }
#endif
  // The largest data set the count boxes allow: 200 hauls that caught 15 each.
  const THaulData crowded = DataFromCounts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200}, 200);
  Random random;
  EXPECT_TRUE(FastCellSuccesses(Job(crowded, 480, 0.5f, 16, TestKind::StandardError), random).has_value());
}

TEST(FastCell, ErrorsAreTheSerialLoopsAtTheSameTrial) {
  struct Case {
    const char* name;
    THaulData data;
    std::int32_t trialHauls;
    float effect;
    std::int32_t trials;
  };
  THaulData huge = DefaultData();
  huge.HaulCatches[21] = 46341;  // its square leaves the 32-bit range
  THaulData large = DefaultData();
  for (int slot = 15; slot <= 21; ++slot) large.HaulCatches[slot] = 3000;  // sums of squares overflow
  // Sums of catches beyond 46340: SEDiff cannot square them.
  const THaulData manyTwos = DataFromCounts({0, 200}, 201);
  const THaulData allOnes = DataFromCounts({200}, 200);
  const Case cases[] = {
      {"a group of one haul", DefaultData(), 2, 0.5f, 500},
      {"a group of one haul, no modified draws", DefaultData(), 2, 1.0f, 50},
      {"a catch whose square overflows", huge, 60, 0.3f, 200},
      {"sums of squares that overflow", large, 480, 0.3f, 50},
      {"sums that SEDiff cannot square", manyTwos, 47000, 0.9f, 3},
      {"groups too large for SEDiff to multiply their sizes", allOnes, 92682, 0.9f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
      const CellJob job = Job(c.data, c.trialHauls, c.effect, c.trials, test);
      const Outcome serial = RunCell(SerialCellSuccesses, job, 4242);
      EXPECT_FALSE(serial.error.empty()) << "the case should fail in the serial loop";
      ExpectSameAsSerial(job, 4242);
    }
  }
}

TEST(WorkerPool, RunsEveryPieceOnceAndNestedCallsOnTheirOwnThread) {
  WorkerPool pool(2);
  EXPECT_EQ(pool.Threads(), 3u);
  std::vector<std::atomic<int>> runs(300);
  // Many rounds in a row: a helper that missed a round or ran one twice shows.
  for (int round = 0; round < 200; ++round) {
    pool.ForEach(runs.size(), [&](std::size_t i) { runs[i].fetch_add(1); });
  }
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 200) << "piece " << i;

  std::atomic<int> inner{0};
  pool.ForEach(4, [&](std::size_t) { pool.ForEach(5, [&](std::size_t) { inner.fetch_add(1); }); });
  EXPECT_EQ(inner.load(), 20);
}

}  // namespace
}  // namespace quorvel
