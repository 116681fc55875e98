// SPDX-License-Identifier: GPL-3.0-or-later
// Where an automatic curve is drawn, and which sizes may be evaluated.
#include "model/power_plot.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "model/power_limits.h"

namespace quorvel::test {
namespace {

// Even sizes from 4 up to 92680 are evaluated; 2, odd sizes, zero and negatives are not.
// EvaluatedSizeAtMost rounds down to an even size but never below 4: 301 gives 300, 5 gives 4, and
// 3 and 0 give 4.
TEST(EvaluatedSizes, EvenAndAtLeastFour) {
  const std::pair<std::int64_t, bool> evaluated[] = {{4, true}, {6, true}, {92680, true}, {2, false},
                                                     {5, false}, {0, false}, {-4, false}};
  for (auto [hauls, expected] : evaluated) EXPECT_EQ(IsEvaluatedSize(hauls), expected) << hauls;
  const std::pair<std::int32_t, std::int32_t> atMost[] = {{301, 300}, {300, 300}, {5, 4}, {4, 4}, {3, 4}, {0, 4}};
  for (auto [limit, expected] : atMost) EXPECT_EQ(EvaluatedSizeAtMost(limit), expected) << limit;
  // 92680 is 2 * 46340, two groups of the size the message names.
  EXPECT_EQ(PowerLimits::MostHauls, 92680) << "groups of up to 46,340 hauls";
}

// The pairs agree with taking the smallest of 1, 2 and 5 times a power of ten that divides the
// range at most ten times. For 11, 11 / 1 = 11 is too many, so 2. For 21, 21 / 2 = 10.5, so 5. For
// 340, 340 / 20 = 17, so 50. For 2001, 2001 / 200 = 10.005, so 500.
TEST(TickInterval, OneTwoOrFiveTimesAPowerOfTenAtMostTenTimesOverTheRange) {
  const std::pair<std::int32_t, std::int32_t> ticks[] = {{10, 1},   {11, 2},     {20, 2},     {21, 5},
                                                         {340, 50}, {2000, 200}, {2001, 500}, {92680, 10000}};
  for (auto [range, interval] : ticks) EXPECT_EQ(TickInterval(range), interval) << range;
}

// `largestAnswer` is the highest hauls among the answers (0 for none reached), `largestSize` the
// size set by hand (0 for none), and `range` and `step` the expected plotted range and spacing of
// sizes.
struct PlottedCase {
  const char* name;
  int largestAnswer;
  int largestSize;
  int range;
  int step;
};

TEST(PlottedSizes, RangeAndSizesOfAnAutomaticCurve) {
  const PlottedCase cases[] = {
      {"small answer", 10, 0, 20, 2},
      {"answer 300", 300, 0, 350, 8},
      {"answer 842", 842, 0, 1000, 22},
      {"size set", 842, 300, 300, 8},
      {"odd size set", 842, 301, 301, 8},
      {"size set below the answers", 842, 98, 98, 2},
      {"none reached", 0, 0, 20000, 410},
  };
  for (const PlottedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two answers; the second keeps its defaults and so stays unreached.
    std::vector<TargetAnswer> answers(2);
    if (c.largestAnswer > 0) {
      answers[0].reached = true;
      // hauls, haulsLow and haulsHigh are 4 below, 8 below and equal to `largestAnswer`, so
      // haulsHigh is the largest figure of the answer.
      answers[0].hauls = c.largestAnswer - 4;
      answers[0].haulsLow = c.largestAnswer - 8;
      answers[0].haulsHigh = c.largestAnswer;
    }
    // A size set by hand becomes the range as it stands, odd or below the answers. Otherwise the
    // range comes from the answers (10 gives 20, 300 gives 350, 842 gives 1000). With none
    // reached, the range is the whole 20000.
    EXPECT_EQ(PlottedRange(answers, c.largestSize, 20000), c.range);
    const std::vector<std::int32_t> sizes = CurveSizesUpTo(c.range);
    EXPECT_LE(sizes.size(), std::size_t(PowerLimits::MostAutomaticCurveSizes));
    // Enough for a smooth line: every even size of a short range, else three quarters of the most.
    const int evenSizes = (c.range - 2) / 2;
    EXPECT_GE(int(sizes.size()), std::min(evenSizes, PowerLimits::MostAutomaticCurveSizes * 3 / 4));
    // The smallest size, every multiple of the step above it, and the range's end.
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], 4);
    // The second size is the first multiple of the step above 4: step 2 gives 6, step 8 gives 8,
    // and step 22 gives 22.
    EXPECT_EQ(sizes[1], c.step > 4 ? c.step : 4 + c.step);
    // The last size is the range rounded down to even: 301 gives 300.
    EXPECT_EQ(sizes.back(), c.range - c.range % 2);
    for (std::size_t i = 2; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i] - sizes[i - 1], c.step) << i;
    // The last gap may be shorter than a step: for range 1000 and step 22 the multiples stop at
    // 990, then 1000 closes with a gap of 10.
    EXPECT_TRUE(sizes.back() - sizes[sizes.size() - 2] > 0 && sizes.back() - sizes[sizes.size() - 2] <= c.step);
  }
}

TEST(PlottedSizes, TheSmallestRangeIsOneSize) {
  // Ranges 4 and 5 both hold the single size 4; 6 adds a second.
  EXPECT_EQ(CurveSizesUpTo(4), std::vector<std::int32_t>{4});
  EXPECT_EQ(CurveSizesUpTo(5), std::vector<std::int32_t>{4});
  EXPECT_EQ(CurveSizesUpTo(6), (std::vector<std::int32_t>{4, 6}));
}

}  // namespace
}  // namespace quorvel::test
