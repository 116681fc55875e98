// SPDX-License-Identifier: GPL-3.0-or-later
// The target search over made-up success counts, so that every step of it
// (bracket, bisection, walks down and up) can be followed by hand, including
// counts that go down as the size grows.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/power_interval.h"
#include "model/power_target.h"
#include "stats/decimal_digits.h"
#include "stats/messages.h"

namespace quorvel {
namespace {

// A target as a user wrote it, every digit kept.
TargetPower Written(const char* text) { return TargetPower(PlainDecimalDigits(text).value()); }

struct ReachCase {
  const char* name;
  std::int32_t successes, trials;
  TargetPower target;  // a double stands for its shortest decimal
  bool reaches;
};

TEST(ReachesTarget, ComparesOnTheTargetsDecimal) {
  const ReachCase cases[] = {
      {"exactly_80", 16000, 20000, 80, true},
      {"one_short_of_80", 15999, 20000, 80, false},
      {"exactly_80_point_1", 801, 1000, 80.1, true},
      {"one_short_of_80_point_1", 800, 1000, 80.1, false},
      // 0.1 is held a little above a tenth: its decimal decides.
      {"exactly_a_tenth", 1, 1000, 0.1, true},
      {"none_is_below_a_tenth", 0, 1000, 0.1, false},
      // 100 / 3 is held as 33.333333333333336, which one in three misses.
      {"third_held_above_a_third", 1, 3, 100.0 / 3, false},
      {"third_of_a_larger_count", 1000000, 3000000, 33.3333333333333, true},
      {"all_reach_99_99", 20000, 20000, 99.99, true},
      {"one_miss_is_below_99_999", 99999, 100000, 99.999, true},
      {"two_misses_are_below_99_999", 99998, 100000, 99.999, false},
      // 17 digits, 21 places after the point: 100 is below 1.2345678901234568e-5 * 10^7.
      {"small_target_of_many_digits_missed", 1, 10000000, 1.2345678901234568e-5, false},
      {"small_target_of_many_digits_reached", 2, 10000000, 1.2345678901234568e-5, true},
      {"tiny_target_reached_by_one", 1, 10000000, 1e-30, true},
      {"tiny_target_missed_by_none", 0, 10000000, 1e-30, false},
      {"most_trials", 8000000, 10000000, 80, true},
      {"out_of_reach", 10000000, 10000000, 1000, false},
      // Written with more digits than a double holds: 50.000000000000000001
      // is held as 50 and 99.9999999999999999999 as 100.
      {"half_is_below_a_hair_above_half", 1, 2, Written("50.000000000000000001"), false},
      {"all_reach_a_hair_above_half", 2, 2, Written("50.000000000000000001"), true},
      {"half_reaches_half", 1, 2, Written("50"), true},
      {"all_reach_a_hair_below_100", 3, 3, Written("99.9999999999999999999"), true},
      {"one_miss_in_most_trials_is_below_a_hair_below_100", 9999999, 10000000, Written("99.9999999999999999999"),
       false},
      {"trailing_zeros_written", 801, 1000, Written("80.1000"), true},
  };
  for (const ReachCase& c : cases) {
    EXPECT_EQ(ReachesTarget(c.successes, c.trials, c.target), c.reaches) << c.name;
  }
}

// Successes out of 100 trials by size; counts every evaluation.
class MadeUpCounts {
 public:
  explicit MadeUpCounts(std::function<std::int32_t(std::int32_t)> successes) : successes_(std::move(successes)) {}
  SuccessesAt Evaluator() {
    return [this](std::int32_t hauls) {
      ++evaluations_[hauls];
      return successes_(hauls);
    };
  }
  std::set<std::int32_t> Evaluated() const {
    std::set<std::int32_t> sizes;
    for (const auto& [hauls, count] : evaluations_) sizes.insert(hauls);
    return sizes;
  }
  int MostEvaluationsOfOneSize() const {
    int most = 0;
    for (const auto& [hauls, count] : evaluations_) most = std::max(most, count);
    return most;
  }

 private:
  std::function<std::int32_t(std::int32_t)> successes_;
  std::map<std::int32_t, int> evaluations_;
};

struct SearchCase {
  const char* name;
  std::function<std::int32_t(std::int32_t)> successes;  // of 100 trials
  std::int32_t maxHauls;
  bool reached;
  std::optional<std::int32_t> hauls, haulsLow, haulsHigh;
  std::int32_t estimateHauls;  // where the powers are given
  std::string error;
};

TEST(TargetSearch, HandWorkedCountsForEightyPercent) {
  const SearchCase cases[] = {
      // 4..32 miss, 64 reaches; bisection 48 miss, 56, 52, 50 reach.
      {"one_step_up", [](std::int32_t h) { return h < 50 ? 10 : 95; }, 200, true, 50, 50, 50, 50, ""},
      // The bisection settles on 60, but 44 reaches and every size from 40
      // has an upper bound above 80: the answer is 44, sure from 100 on.
      {"dip_below_the_bisection",
       [](std::int32_t h) { return h < 40 ? 10 : h == 44 ? 81 : h < 60 ? 78 : h < 100 ? 82 : 97; }, 200, true, 44,
       40, 100, 44, ""},
      {"four_reaches", [](std::int32_t) { return 90; }, 200, true, 4, 4, 4, 4, ""},
      // Every size below 16 could reach it by its upper bound, none does;
      // no lower bound reaches 80 up to 40.
      {"walk_down_to_four", [](std::int32_t h) { return h < 16 ? 78 : 85; }, 40, true, 16, 4, std::nullopt, 16, ""},
      {"never_reached_odd_largest", [](std::int32_t) { return 50; }, 41, false, std::nullopt, std::nullopt,
       std::nullopt, 40, ""},
      {"never_reached_at_four", [](std::int32_t) { return 50; }, 5, false, std::nullopt, std::nullopt, std::nullopt,
       4, ""},
      {"error_while_bracketing",
       [](std::int32_t h) {
         if (h >= 64) throw Error(message::IntegerOverflow);
         return 10;
       },
       20000, false, std::nullopt, std::nullopt, std::nullopt, 0, "Integer overflow"},
      {"error_while_walking_up",
       [](std::int32_t h) {
         if (h >= 70) throw Error(message::IntegerOverflow);
         return h < 50 ? 10 : 85;
       },
       20000, false, std::nullopt, std::nullopt, std::nullopt, 0, "Integer overflow"},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    MadeUpCounts counts(c.successes);
    const TargetAnswer answer = SearchTargetHauls(counts.Evaluator(), 100, 80, c.maxHauls);
    EXPECT_EQ(answer.reached, c.reached);
    EXPECT_EQ(answer.hauls, c.hauls);
    EXPECT_EQ(answer.haulsLow, c.haulsLow);
    EXPECT_EQ(answer.haulsHigh, c.haulsHigh);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(counts.MostEvaluationsOfOneSize(), 1) << "every size is evaluated once";
    if (c.error.empty()) {
      ASSERT_TRUE(answer.estimate.has_value());
      EXPECT_EQ(answer.estimate->hauls, c.estimateHauls);
      EXPECT_EQ(answer.estimate->trials, 100);
      EXPECT_EQ(answer.estimate->power, c.successes(c.estimateHauls));
    } else {
      EXPECT_FALSE(answer.estimate.has_value());
    }
  }
}

TEST(TargetSearch, BisectsAtTheLowerEvenMiddle) {
  std::vector<std::int32_t> order;
  SearchTargetHauls(
      [&](std::int32_t hauls) {
        order.push_back(hauls);
        return hauls < 67 ? 10 : 95;
      },
      100, 80, 70);
  // 64 missed and 70 reached: the middle 67 is odd, so 66 is tried first.
  EXPECT_EQ(order, (std::vector<std::int32_t>{4, 8, 16, 32, 64, 70, 66, 68}));
}

TEST(TargetSearch, BracketsByDoublingUpToTheLargestSize) {
  MadeUpCounts counts([](std::int32_t) { return 50; });
  SearchTargetHauls(counts.Evaluator(), 100, 80, 41);
  EXPECT_EQ(counts.Evaluated(), (std::set<std::int32_t>{4, 8, 16, 32, 40}));

  MadeUpCounts exact([](std::int32_t) { return 50; });
  SearchTargetHauls(exact.Evaluator(), 100, 80, 64);
  EXPECT_EQ(exact.Evaluated(), (std::set<std::int32_t>{4, 8, 16, 32, 64}));
}

// The walk up for haulsHigh is skipped when even every trial succeeding has
// a lower bound below the target: 100 of 100 gives 96.3 %.
TEST(TargetSearch, NoWalkUpWhenNoSizeCanBeSure) {
  constexpr std::int32_t Largest = 20000;
  std::set<std::int32_t> everySizeFrom50;
  for (std::int32_t h = 50; h <= Largest; h += 2) everySizeFrom50.insert(h);
  everySizeFrom50.insert({4, 8, 16, 32, 48});
  const std::set<std::int32_t> searchedOnly{4, 8, 16, 32, 64, 48, 56, 52, 50};
  const struct {
    const char* name;
    std::function<std::int32_t(std::int32_t)> successes;  // of 100 trials
    TargetPower target;
    std::optional<std::int32_t> haulsHigh;
    std::set<std::int32_t> evaluated;
  } cases[] = {
      {"above_every_lower_bound", [](std::int32_t h) { return h < 50 ? 10 : 100; }, 99, std::nullopt, searchedOnly},
      // 96 is below 96.3: the walk goes on and finds 50 at once.
      {"below_the_highest_lower_bound", [](std::int32_t h) { return h < 50 ? 10 : 100; }, 96, 50, searchedOnly},
      // 100 of 100 could be sure of 96, but 99 of 100 (94.5 %) is not: the
      // walk tries every size up to the largest.
      {"reachable_bound_never_met", [](std::int32_t h) { return h < 50 ? 10 : 99; }, 96, std::nullopt,
       everySizeFrom50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MadeUpCounts counts(c.successes);
    const TargetAnswer answer = SearchTargetHauls(counts.Evaluator(), 100, c.target, Largest);
    EXPECT_TRUE(answer.reached);
    EXPECT_EQ(answer.hauls, 50);
    EXPECT_EQ(answer.haulsLow, 50);
    EXPECT_EQ(answer.haulsHigh, c.haulsHigh);
    EXPECT_EQ(counts.Evaluated(), c.evaluated);
    // The same answer as a walk over every size from hauls up.
    std::optional<std::int32_t> walked;
    for (std::int32_t h = 50; h <= Largest && !walked; h += 2) {
      if (WilsonInterval(c.successes(h), 100)->low >= c.target.Nearest()) walked = h;
    }
    EXPECT_EQ(walked, c.haulsHigh);
  }
}

// The procedure on a target written with more digits than a double holds.
TEST(TargetSearch, ExactTargetAboveItsDouble) {
  MadeUpCounts counts([](std::int32_t h) { return h < 24 ? 1 : 2; });
  const TargetAnswer above = SearchTargetHauls(counts.Evaluator(), 2, Written("50.000000000000000001"), 64);
  EXPECT_EQ(above.hauls, 24) << "one of two trials is exactly 50 %, below the target";
  EXPECT_EQ(above.haulsLow, 4);
  EXPECT_EQ(above.haulsHigh, std::nullopt) << "two of two have a lower bound of 34 %";
  const TargetAnswer half = SearchTargetHauls(counts.Evaluator(), 2, Written("50"), 64);
  EXPECT_EQ(half.hauls, 4);
}

}  // namespace
}  // namespace quorvel
