// SPDX-License-Identifier: GPL-3.0-or-later
// Resamples of the data set: the counts follow the generator's own rule
// from its start at 2^31, draw by draw through the resamples, and each
// resample's record is the one the rebuild makes from its counts typed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data_resamples.h"
#include "model_fixture.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

TEST(ResampleCounts, DefaultDataFollowsTheGeneratorsRuleFromTwoToTheThirtyFirst) {
  // The trace by hand: each draw steps the seed and takes the high half of
  // 62 * seed. Haul numbers 0-9 caught 1 animal, 10-14 caught 2, 15-16
  // caught 3, 17 caught 4, 18-19 caught 5, 20 caught 6; 21-61 caught nothing.
  std::uint32_t seed = 0x80000000u;
  auto nextHaul = [&seed] {
    seed = seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{62} * seed) >> 32);
  };
  const std::array<int, 21> catchOf = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 5, 5, 6};
  std::vector<std::uint32_t> firstHauls;
  std::array<CatchCounts, 2> traced{};
  for (CatchCounts& counts : traced) {
    for (int draw = 0; draw < 62; ++draw) {
      const std::uint32_t haul = nextHaul();
      if (firstHauls.size() < 6) firstHauls.push_back(haul);
      if (haul < 21) ++counts[catchOf[haul]];
    }
  }
  EXPECT_EQ(firstHauls, (std::vector<std::uint32_t>{31, 32, 22, 43, 47, 10}));

  const std::vector<CatchCounts> resamples = ResampleCounts(DefaultData(), 2);
  ASSERT_EQ(resamples.size(), 2u);
  for (std::size_t b = 0; b < 2; ++b) EXPECT_EQ(resamples[b], traced[b]) << "resample " << b + 1;
  // Resample 1: 19 hauls with catches; resample 2 goes on from draw 63: 23.
  EXPECT_EQ(resamples[0], (CatchCounts{0, 6, 6, 3, 2, 0, 2}));
  EXPECT_EQ(resamples[1], (CatchCounts{0, 9, 6, 3, 1, 4, 0}));
}

TEST(ResampleCounts, EachResampleDrawsAllHaulsHaulsFromTheOnesObserved) {
  // Hauls without catch have no count box: every resample of 40 hauls with
  // catches among 50 holds at most 50, and only catches that were observed.
  const THaulData data = DataSet(std::vector<std::int32_t>(40, 3), 50);
  const std::vector<CatchCounts> resamples = ResampleCounts(data, 30);
  ASSERT_EQ(resamples.size(), 30u);
  bool varies = false;
  for (const CatchCounts& counts : resamples) {
    for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
      if (catch_ != 3) {
        EXPECT_EQ(counts[catch_], 0);
      }
    }
    EXPECT_LE(counts[3], 50);
    varies = varies || counts[3] != resamples.front()[3];
  }
  EXPECT_TRUE(varies);
  EXPECT_TRUE(ResampleCounts(data, 0).empty());
  // A record no rebuild leaves, with no hauls to draw: empty resamples.
  EXPECT_EQ(ResampleCounts(DataSet({2}, -5), 2), std::vector<CatchCounts>(2));
}

// The record the program holds after typing the counts and All Hauls.
class ResampleDataSet : public FreshProgram {
 protected:
  std::optional<THaulData> Rebuilt(const CatchCounts& counts, std::int32_t allHauls) {
    for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) Type(CatchEdit(catch_), std::to_string(counts[catch_]));
    Type(Field::AllHaulsEdit, std::to_string(allHauls));
    model.PriorsArrayWorks();
    if (fields.Visible(Field::Over200Label)) return std::nullopt;
    return model.data;
  }
};

TEST_F(ResampleDataSet, IsTheRecordTheRebuildMakesFromTheCountsTyped) {
  struct Case {
    const char* name;
    CatchCounts counts;
    std::int32_t allHauls;
  };
  const Case cases[] = {
      {"default counts", {0, 10, 5, 2, 1, 2, 1}, 62},
      {"no catch", {}, 62},
      {"catches with gaps", {0, 4, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 40},
      {"exactly 200 hauls with catches", {0, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, 200},
      {"more hauls with catches than hauls", {0, 30, 10}, 25},
      {"one more than the record holds", {0, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51}, 300},
      {"All Hauls beyond the box's four characters", {0, 2, 1}, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataSetFromCounts(c.counts, c.allHauls), Rebuilt(c.counts, c.allHauls));
  }
}

TEST_F(ResampleDataSet, RaisesWhatTheRebuildRaisesForASingleHaul) {
  struct Case {
    CatchCounts counts;
    const char* error;
  };
  const Case cases[] = {
      {{0, 0, 1}, "Invalid floating point operation"},  // the variance's 0 / 0
      {{0, 1, 1}, "Floating point division by zero"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { DataSetFromCounts(c.counts, 1); }), c.error);
    EXPECT_EQ(ErrorOf([&] { Rebuilt(c.counts, 1); }), c.error);
  }
}

}  // namespace
}  // namespace quorvel::test
