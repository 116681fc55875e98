// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_interval.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Expected interval ends in percent, checked to within 1e-6.
struct WilsonCase {
  const char* name;
  std::int64_t successes, trials;
  double low, high;
};

// The worked ends only need to be near. A share of 0 % or 100 % must give an end of exactly 0 or
// exactly 100.
TEST(WilsonInterval, WorkedValuesAndExactEnds) {
  const WilsonCase cases[] = {
      {"eighty_five_of_500", 85, 500, 13.962037, 20.541170},
      {"none_of_500", 0, 500, 0, 0.762434},
      {"all_of_500", 500, 500, 99.237566, 100},
      {"half_of_500", 250, 500, 45.634126, 54.365874},
      {"none_of_one", 0, 1, 0, 79.345069},
      {"one_of_one", 1, 1, 20.654931, 100},
  };
  for (const WilsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PercentInterval> interval = WilsonInterval(c.successes, c.trials);
    ASSERT_TRUE(interval.has_value());
    EXPECT_NEAR(interval->low, c.low, 1e-6);
    EXPECT_NEAR(interval->high, c.high, 1e-6);
    if (c.successes == 0) {
      EXPECT_EQ(interval->low, 0.0);
    }
    if (c.successes == c.trials) {
      EXPECT_EQ(interval->high, 100.0);
    }
  }
}

// Zero or negative trials give no interval rather than a division by zero.
TEST(WilsonInterval, NothingWithoutTrials) {
  EXPECT_FALSE(WilsonInterval(0, 0).has_value());
  EXPECT_FALSE(WilsonInterval(0, -5).has_value());
}

// Across trial counts from 1 to ten million, each interval must stay within 0 to 100 and hold the
// observed percent. For 1 of 7, that is 100 × 1 / 7 ≈ 14.29.
TEST(WilsonInterval, BoundsStayWithinPercentAndAroundTheShare) {
  for (std::int64_t trials : {1, 2, 7, 500, 20000, 10000000}) {
    for (std::int64_t successes : {std::int64_t{0}, std::int64_t{1}, trials / 3, trials - 1, trials}) {
      if (successes < 0 || successes > trials) continue;
      const PercentInterval interval = WilsonInterval(successes, trials).value();
      const double power = 100.0 * successes / trials;
      EXPECT_GE(interval.low, 0.0) << successes << " of " << trials;
      EXPECT_LE(interval.high, 100.0) << successes << " of " << trials;
      EXPECT_LE(interval.low, power) << successes << " of " << trials;
      EXPECT_GE(interval.high, power) << successes << " of " << trials;
    }
  }
}

}  // namespace
}  // namespace quorvel
