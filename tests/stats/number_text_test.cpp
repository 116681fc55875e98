// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "stats/number_texts.h"

namespace quorvel {
namespace {

struct TextCase {
  const char* name;
  long double value;
  const char* text;
};

const NumberFormat kPoint{"."};
const NumberFormat kComma{","};
const NumberFormat kArabic{"\xD9\xAB"};  // "٫", as Qt's locale data gives it for Arabic locales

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
      {"a tie at 18 digits goes up", 0.10000000000000049999L, "0.100000000000001"},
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

struct SeparatorCase {
  const char* name;
  const NumberFormat& format;
  long double value;
  const char* text;
};

TEST(GeneralText, WritesTheGivenSeparator) {
  const SeparatorCase cases[] = {
      {"comma", kComma, 1.5L, "1,5"},
      {"comma before an exponent", kComma, 1.5e-5L, "1,5E-5"},
      {"comma after a zero", kComma, 0.001L, "0,001"},
      {"comma not in a whole number", kComma, 42, "42"},
      {"two-byte separator", kArabic, 1.5L, "1\xD9\xAB" "5"},
      {"two-byte separator before an exponent", kArabic, -1.5e-5L, "-1\xD9\xAB" "5E-5"},
      {"two-byte separator after a zero", kArabic, 0.7419355f, "0\xD9\xAB" "74193549156189"},
      {"two-byte separator not in a whole number", kArabic, 42, "42"},
  };
  for (const SeparatorCase& c : cases) {
    EXPECT_EQ(GeneralText(c.value, c.format), c.text) << c.name;
  }
}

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
  const SeparatorCase cases[] = {
      {"comma", kComma, 47.5L, "47,5"},
      {"comma in zero", kComma, 0, "0,0"},
      {"two-byte separator", kArabic, 47.5L, "47\xD9\xAB" "5"},
      {"two-byte separator in zero", kArabic, 0, "0\xD9\xAB" "0"},
      {"two-byte separator in a hundred", kArabic, 100, "100\xD9\xAB" "0"},
      {"two-byte separator falling back to general", kArabic, 1234.5L, "1234\xD9\xAB" "5"},
  };
  for (const SeparatorCase& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.format), c.text) << c.name;
  }
}

// "\xD9\xAB" is the Arabic decimal separator, one character in two bytes.
TEST(CharacterCount, CountsCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string_view text;
    std::size_t count;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"full stop", "0.7419", 6},
      {"two-byte separator", "0\xD9\xAB" "7419", 6},
      {"two-byte separator alone", "\xD9\xAB", 1},
      {"a three-byte and a four-byte character", "\xE2\x80\xAF" "1" "\xF0\x9D\x9F\x8E", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterCount(c.text), c.count) << c.name;
  }
}

TEST(FirstCharacters, CutsBetweenCharacters) {
  struct Case {
    const char* name;
    std::string_view text;
    std::size_t count;
    std::string_view first;
  };
  const Case cases[] = {
      {"full stop", "0.74193549156189", 6, "0.7419"},
      {"two-byte separator kept whole", "0\xD9\xAB" "74193549156189", 6, "0\xD9\xAB" "7419"},
      {"cut right after the separator", "-6566\xD9\xAB" "66666666667", 6, "-6566\xD9\xAB"},
      {"cut right before the separator", "-6566\xD9\xAB" "66666666667", 5, "-6566"},
      {"shorter than the cut", "1\xD9\xAB" "5", 6, "1\xD9\xAB" "5"},
      {"exactly the cut", "12\xD9\xAB" "345", 6, "12\xD9\xAB" "345"},
      {"nothing", "1\xD9\xAB" "5", 0, ""},
      {"empty", "", 6, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCharacters(c.text, c.count), c.first) << c.name;
  }
}

TEST(IntText, DecimalWithMinusAndNoGrouping) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(1234567), "1234567");
  EXPECT_EQ(IntText(-500), "-500");
  EXPECT_EQ(IntText(-2147483648LL), "-2147483648");
}

}  // namespace
}  // namespace quorvel
