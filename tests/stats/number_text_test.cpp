// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "stats/number_texts.h"

namespace quorvel {
namespace {

// A long double and the text expected for it; float literals such as 0.1f widen without change, so
// the text shows the float's held value 0.100000001490116.
struct TextCase {
  const char* name;
  long double value;
  const char* text;
};

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};

// GeneralText rounds to 15 significant digits, half away from zero, and drops trailing zeros.
// Plain notation covers magnitudes from 1e-4 up to just below 1e15; outside that range the form is
// a mantissa, "E", then the exponent, with a minus only when the exponent is negative. The switch
// follows rounding, so 999999999999999.5 is written 1E15.
TEST(GeneralText, FifteenDigitsHalfAwayFromZeroAndTheNotationBoundaries) {
  const TextCase cases[] = {
      {"zero", 0, "0"},
      {"float tenth", 0.1f, "0.100000001490116"},
      {"default variance", 1.8995241f, "1.89952409267426"},
      {"mean of 46 in 62", 0.7419355f, "0.74193549156189"},
      {"third", 1.0L / 3, "0.333333333333333"},
      {"two thirds", 2.0L / 3, "0.666666666666667"},
      {"tie goes away from zero", 0.1000000000000005L, "0.100000000000001"},
      {"below a tie goes down", 0.10000000000000049L, "0.1"},
      {"carry into a new digit", 9.9999999999999995L, "10"},
      {"negative", -2.5L, "-2.5"},
      {"negative tie", -0.1000000000000005L, "-0.100000000000001"},
      {"whole", 100, "100"},
      {"largest plain", 999999999999999.0L, "999999999999999"},
      {"first exponent form", 1e15L, "1E15"},
      {"rounds up into exponent form", 999999999999999.5L, "1E15"},
      {"long exponent form", 123456789012345678.0L, "1.23456789012346E17"},
      {"smallest plain", 1e-4L, "0.0001"},
      {"small plain", 0.00012345L, "0.00012345"},
      {"negative exponent", 1.5e-5L, "1.5E-5"},
      {"negative value and exponent", -1.5e-5L, "-1.5E-5"},
      {"just below plain range", 9.99999999999999e-5L, "9.99999999999999E-5"},
      {"large exponent", 1e300L, "1E300"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GeneralText(c.value, kPoint), c.text) << c.name;
  }
}

TEST(GeneralText, WritesTheGivenSeparator) {
  EXPECT_EQ(GeneralText(1.5L, kComma), "1,5");
  EXPECT_EQ(GeneralText(1.5e-5L, kComma), "1,5E-5");
  EXPECT_EQ(GeneralText(0.001L, kComma), "0,001");
  EXPECT_EQ(GeneralText(42, kComma), "42");
}

// FixedText rounds half away from zero to at most three significant digits and one decimal, and
// always shows that decimal: 12.25 gives 12.3, 999.4 gives 999.0, and values under 0.05 in size
// give 0.0 with no minus sign. When the rounded value would reach 1000 it falls back to the
// general text, so 999.96 is written 999.96.
TEST(FixedText, ThreeSignificantDigitsAndOneDecimal) {
  const TextCase cases[] = {
      {"zero", 0, "0.0"},
      {"0.35 lies just below its long double", 0.35L, "0.4"},
      {"7 successes in 2000", 7.0L / 2000 * 100, "0.4"},
      {"exact tie", 12.25L, "12.3"},
      {"49 successes in 400", 49.0L / 400 * 100, "12.3"},
      {"three digits", 47.5L, "47.5"},
      {"hundred", 100, "100.0"},
      {"rounds up to hundred", 99.95L, "100.0"},
      {"just below", 99.94L, "99.9"},
      {"one decimal at most", 1.25L, "1.3"},
      {"below half a tenth", 0.04L, "0.0"},
      {"half a tenth", 0.05L, "0.1"},
      {"tiny", 0.004L, "0.0"},
      {"whole", 5, "5.0"},
      {"three integer digits", 999.4L, "999.0"},
      {"negative", -12.25L, "-12.3"},
      {"negative that rounds to zero", -0.01L, "0.0"},
      {"thousand falls back to general", 1234.5L, "1234.5"},
      {"rounding to thousand falls back", 999.96L, "999.96"},
      {"huge falls back", 1e300L, "1E300"},
      {"huge negative falls back", -2.5e20L, "-2.5E20"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FixedText(c.value, kPoint), c.text) << c.name;
  }
}

TEST(FixedText, WritesTheGivenSeparator) {
  EXPECT_EQ(FixedText(47.5L, kComma), "47,5");
  EXPECT_EQ(FixedText(0, kComma), "0,0");
}

// Plain decimal with a leading minus and no grouping, down to the 32-bit minimum.
TEST(IntText, DecimalWithMinusAndNoGrouping) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(1234567), "1234567");
  EXPECT_EQ(IntText(-500), "-500");
  EXPECT_EQ(IntText(-2147483648LL), "-2147483648");
}

}  // namespace
}  // namespace quorvel
