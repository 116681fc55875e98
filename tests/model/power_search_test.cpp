// SPDX-License-Identifier: GPL-3.0-or-later
// The target search on real cells: the default data's answers, and the
// promises the answer keeps over several data sets, tests, targets and
// trial counts, checked size by size and against a scan of every size.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/power_interval.h"
#include "model/power_target.h"
#include "model_fixture.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// A reduction and its expected answer, lower bound and upper bound in hauls.
struct DefaultAnswer {
  float effect;
  std::int32_t hauls, haulsLow, haulsHigh;
};

TEST(TargetOnDefaultData, EightyPercentUnderTheLowerLimitTest) {
  constexpr std::int32_t Trials = 20000;
  const THaulData data = DefaultData();
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, Trials);
  // The answer always lies within its own bounds; at 0.9 the lower bound equals the answer.
  const DefaultAnswer answers[] = {{0.3f, 802, 798, 810}, {0.5f, 264, 260, 264}, {0.7f, 112, 110, 114},
                                   {0.9f, 44, 44, 46}};
  for (const DefaultAnswer& expected : answers) {
    SCOPED_TRACE(expected.effect);
    // The search may go up to 20000 hauls.
    const TargetAnswer answer = SearchTargetHauls(engine, expected.effect, 80, 20000);
    ASSERT_TRUE(answer.reached);
    EXPECT_EQ(answer.hauls, expected.hauls);
    EXPECT_EQ(answer.haulsLow, expected.haulsLow);
    EXPECT_EQ(answer.haulsHigh, expected.haulsHigh);

    // The serial loop, on its own, agrees that the answer reaches 80 % and
    // the size below it does not (or could not, by its upper bound).
    const auto serial = [&](std::int32_t hauls) {
      // Each call makes its own Random, so the two sizes checked do not share one generator.
      Random random;
      const CellJob job = ReferenceJob(data, expected.effect, hauls, Trials, 0.5f, TestKind::LowerLimit);
      return SerialCellSuccesses(job, random);
    };
    const std::int32_t atAnswer = serial(expected.hauls);
    // The engine's count at the answer must equal the serial loop's count.
    EXPECT_EQ(answer.estimate->successes, atAnswer);
    // 80 % of 20000 trials is 16000 successes.
    EXPECT_GE(100 * std::int64_t{atAnswer}, 80 * std::int64_t{Trials});
    const std::int32_t below = serial(expected.hauls - 2);
    // With a lower bound below the answer, the size two hauls down must fall short. Where they are
    // equal, as at 0.9, that size's Wilson upper bound must lie under 80 %.
    if (expected.haulsLow < expected.hauls) {
      EXPECT_LT(100 * std::int64_t{below}, 80 * std::int64_t{Trials});
    } else {
      EXPECT_LT(WilsonInterval(below, Trials)->high, 80.0);
    }
  }
}

// One data set, test, reduction, target and trial count whose search answer is checked against
// every size.
struct InvariantCase {
  const char* name;
  THaulData data;
  TestKind test;
  float effect;
  std::int32_t target;  // whole percent, so that the check needs no decimals
  std::int32_t trials;
  std::int32_t largest = 3000;  // the largest size the search tries
};

// Every size evaluated once, through an engine of its own.
class SizeLookup {
 public:
  // Holds a reference to the engine, which must outlive the lookup.
  explicit SizeLookup(const PowerEngine& engine, float effect) : engine_(engine), effect_(effect) {}
  // Computes a size's successes once, then returns the stored count, so every check of a size sees
  // the same figure.
  std::int32_t Successes(std::int32_t hauls) {
    auto known = successes_.find(hauls);
    if (known == successes_.end()) known = successes_.emplace(hauls, engine_.Successes(effect_, hauls)).first;
    return known->second;
  }
  // value() throws if WilsonInterval gives no interval.
  PercentInterval Interval(std::int32_t hauls) { return WilsonInterval(Successes(hauls), engine_.Trials()).value(); }

 private:
  const PowerEngine& engine_;
  const float effect_;
  std::map<std::int32_t, std::int32_t> successes_;
};

TEST(TargetSearchPromises, HoldOverDataSetsTestsTargetsAndTrials) {
  const THaulData sparse = DataSet({1, 1, 1, 1, 2, 2, 3, 4, 6, 9}, 40);
  const THaulData clumped = DataSet({1, 1, 1, 1, 1, 1, 1, 1, 15}, 30);
  const InvariantCase cases[] = {
      {"default_lower_80_500", DefaultData(), TestKind::LowerLimit, 0.5f, 80, 500},
      {"default_lower_50_3000", DefaultData(), TestKind::LowerLimit, 0.7f, 50, 3000},
      {"default_lower_95_1000", DefaultData(), TestKind::LowerLimit, 0.9f, 95, 1000},
      {"default_se_80_2000", DefaultData(), TestKind::StandardError, 0.5f, 80, 2000},
      {"default_se_30_300", DefaultData(), TestKind::StandardError, 0.7f, 30, 300},
      {"default_se_95_1000", DefaultData(), TestKind::StandardError, 0.9f, 95, 1000},
      {"sparse_lower_80_1000", sparse, TestKind::LowerLimit, 0.7f, 80, 1000},
      {"sparse_se_60_400", sparse, TestKind::StandardError, 0.5f, 60, 400},
      {"clumped_lower_70_700", clumped, TestKind::LowerLimit, 0.9f, 70, 700},
      {"clumped_se_90_2500", clumped, TestKind::StandardError, 0.9f, 90, 2500},
      // Few trials: a size far below the answer reaches by chance.
      {"default_lower_50_100_early_fluke", DefaultData(), TestKind::LowerLimit, 0.3f, 50, 100},
      {"default_se_80_100_early_fluke", DefaultData(), TestKind::StandardError, 0.3f, 80, 100},
      // Twenty trials cannot give a lower bound of 90 %: no sure size.
      {"default_se_90_20_never_sure", DefaultData(), TestKind::StandardError, 0.7f, 90, 20, 600},
  };
  for (const InvariantCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Criterion 0.5 throughout, as in the other tests.
    const PowerEngine engine(c.data, SettingsWithCriterion(0.5f), c.test, c.trials);
    const TargetAnswer answer = SearchTargetHauls(engine, c.effect, c.target, c.largest);
    // Every case must reach its target; the error text is shown if it does not.
    ASSERT_TRUE(answer.reached) << answer.error;
    const std::int32_t hauls = *answer.hauls, low = *answer.haulsLow;
    SizeLookup sizes(engine, c.effect);
    const auto reaches = [&](std::int32_t h) {
      // Cross-multiplied in whole numbers: target 80 with 500 trials needs 400 successes.
      return 100 * std::int64_t{sizes.Successes(h)} >= std::int64_t{c.target} * c.trials;
    };

    EXPECT_TRUE(reaches(hauls));
    EXPECT_EQ(answer.estimate->successes, sizes.Successes(hauls));
    EXPECT_LE(low, hauls);
    // No size from the lower bound up to the answer reaches, so the answer is the first reaching
    // size at or above the lower bound.
    for (std::int32_t h = low; h < hauls; h += 2) EXPECT_FALSE(reaches(h)) << h;
    if (low > 4) {
      // The size just below the lower bound has an upper bound under the target; at 4 there is no
      // smaller size to check.
      EXPECT_LT(sizes.Interval(low - 2).high, c.target);
    }
    // Every size from the lower bound to the answer could still reach by its upper bound.
    for (std::int32_t h = low; h <= hauls; h += 2) EXPECT_GE(sizes.Interval(h).high, c.target) << h;

    // Without an upper bound, largest + 2 makes the loop below run over every size up to the
    // largest.
    const std::int32_t high = answer.haulsHigh.value_or(c.largest + 2);
    if (answer.haulsHigh) {
      // At the upper bound the lower Wilson limit has reached the target.
      EXPECT_GE(sizes.Interval(high).low, c.target);
    }
    // Every size from the answer up to the upper bound still has a lower limit under the target.
    for (std::int32_t h = hauls; h < high; h += 2) EXPECT_LT(sizes.Interval(h).low, c.target) << h;

    // The scan stops, since the answer itself reaches. It finds the first reaching size from 4,
    // which may lie below the lower bound by chance, as in the fluke cases, but at or above it
    // must be the answer.
    std::int32_t scan = 4;
    while (!reaches(scan)) scan += 2;
    EXPECT_LE(scan, hauls);
    if (scan >= low) {
      EXPECT_EQ(scan, hauls);
    }
  }
}

TEST(TargetSearchPromises, ReductionThatNeverReachesGivesThePowerAtTheLargestSize) {
  const THaulData data = DefaultData();
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 500);
  // Reduction 0 with largest size 301, so the largest even size tried is 300.
  const TargetAnswer answer = SearchTargetHauls(engine, 0.0f, 80, 301);
  EXPECT_FALSE(answer.reached);
  EXPECT_EQ(answer.error, "");
  // An unreached search has no answer and no bounds, only the estimate at the largest size.
  EXPECT_FALSE(answer.hauls || answer.haulsLow || answer.haulsHigh);
  ASSERT_TRUE(answer.estimate.has_value());
  EXPECT_EQ(answer.estimate->hauls, 300);
  EXPECT_EQ(answer.estimate->successes, engine.Successes(0.0f, 300));
  EXPECT_LT(answer.estimate->power, 80);
}

TEST(TargetSearchPromises, ErrorAtALargeSizeEndsTheReduction) {
  // The overflowing data of the map test: nine hauls in ten catch 15.
  const THaulData data = DataSet(std::vector<std::int32_t>(9, 15), 10);
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 200);
  const TargetAnswer answer = SearchTargetHauls(engine, 0.0f, 80, 20000);
  EXPECT_FALSE(answer.reached);
  EXPECT_EQ(answer.error, "Integer overflow");
  // An error leaves no estimate at all, unlike a search that merely fails to reach.
  EXPECT_FALSE(answer.hauls || answer.haulsLow || answer.haulsHigh || answer.estimate);
}

}  // namespace
}  // namespace quorvel::test
