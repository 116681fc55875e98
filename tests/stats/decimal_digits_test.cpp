// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal digits of reals, read and compared exactly.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "stats/decimal_digits.h"

namespace quorvel {
namespace {

// One expected reading of a value as sign, significant digits and exponent, where the value is
// 0.digits × 10^exponent; 12.5, for instance, is "125" with exponent 2.
struct DigitsCase {
  const char* name;
  DecimalDigits digits;  // as DecimalDigitsOf gave them
  bool negative;
  // The significant digits with leading and trailing zeros stripped, "0" for zero and empty for
  // infinity.
  const char* expected;
  int exponent;
};

TEST(DecimalDigitsOf, ShortestSignificantAndExactDigits) {
  const DigitsCase cases[] = {
      {"float tenth, shortest", DecimalDigitsOf(0.1f), false, "1", 0},
      {"float tenth held", DecimalDigitsOf(0.1f, 9), false, "100000001", 0},
      {"double tenth, 18 digits", DecimalDigitsOf(0.1, 18), false, "100000000000000006", 0},
      {"double tenth, every digit", DecimalDigitsOf(0.1, ExactDoubleDigits), false,
       "1000000000000000055511151231257827021181583404541015625", 0},
      {"80.1 as held", DecimalDigitsOf(80.1, ExactDoubleDigits), false,
       "80099999999999994315658113919198513031005859375", 2},
      {"twelve and a half", DecimalDigitsOf(12.5), false, "125", 2},
      {"three thousandths", DecimalDigitsOf(0.003), false, "3", -2},
      {"thousand: trailing zeros go", DecimalDigitsOf(1000.0, 10), false, "1", 4},
      {"negative", DecimalDigitsOf(-2.5), true, "25", 1},
      {"zero", DecimalDigitsOf(0.0), false, "0", 0},
      {"negative zero", DecimalDigitsOf(-0.0), true, "0", 0},
      {"rounding carries into a new digit", DecimalDigitsOf(0.99999, 3), false, "1", 1},
      {"third, 18 digits", DecimalDigitsOf(1.0L / 3, 18), false, "333333333333333333", 0},
      {"float above 2^24", DecimalDigitsOf(16777217.0f), false, "16777216", 8},
      {"largest double", DecimalDigitsOf(DBL_MAX), false, "17976931348623157", 309},
      {"least double", DecimalDigitsOf(std::numeric_limits<double>::denorm_min()), false, "5", -323},
      {"tiny", DecimalDigitsOf(1e-30), false, "1", -29},
      {"infinity has no digits", DecimalDigitsOf(std::numeric_limits<double>::infinity()), false, "", 0},
  };
  // Each field is checked on its own and tagged with the case name, so one failing case does not
  // hide the others.
  for (const DigitsCase& c : cases) {
    EXPECT_EQ(c.digits.negative, c.negative) << c.name;
    EXPECT_EQ(c.digits.digits, c.expected) << c.name;
    EXPECT_EQ(c.digits.exponent, c.exponent) << c.name;
  }
}

// The largest subnormal double needs exactly ExactDoubleDigits significant digits, which pins the
// constant from both sides.
TEST(DecimalDigitsOf, EveryDoubleHasAtMostTheExactCountOfDigits) {
  // The largest subnormal has the longest exact decimal of all doubles.
  const double longest = std::nextafter(DBL_MIN, 0.0);
  const DecimalDigits exact = DecimalDigitsOf(longest, ExactDoubleDigits);
  // The check is for equality, not merely at most, so the constant is neither too small for this
  // value nor larger than it needs.
  EXPECT_EQ(exact.digits.size(), static_cast<std::size_t>(ExactDoubleDigits));
  // Reading the exact digits back lands on the same double.
  EXPECT_EQ(NearestDouble(exact), longest);
  // A larger count adds nothing, because the exact expansion has ended and trailing zeros are
  // dropped.
  EXPECT_EQ(DecimalDigitsOf(longest, ExactDoubleDigits + 100).digits, exact.digits) << "no digit beyond them";
}

// A text and what PlainDecimalDigits should make of it; nullopt means the text is refused.
struct PlainCase {
  const char* text;
  std::optional<DecimalDigits> read;
};

// Only ASCII digits with at most one point and at least one digit are read: no sign, exponent,
// space or comma. Leading and trailing zeros go, so "007" is "7" with exponent 1 and "0.0001" is
// "1" with exponent -3. Every zero, "0.000" included, becomes "0" with exponent 0.
TEST(PlainDecimalDigits, DigitsWithOnePointAtMost) {
  const PlainCase cases[] = {
      {"80", DecimalDigits{false, "8", 2}},
      {"80.5", DecimalDigits{false, "805", 2}},
      {"80.10", DecimalDigits{false, "801", 2}},
      {".5", DecimalDigits{false, "5", 0}},
      {"5.", DecimalDigits{false, "5", 1}},
      {"007", DecimalDigits{false, "7", 1}},
      {"0.0001", DecimalDigits{false, "1", -3}},
      {"0.000", DecimalDigits{false, "0", 0}},
      {"50.000000000000000001", DecimalDigits{false, "50000000000000000001", 2}},
      {"99.9999999999999999999", DecimalDigits{false, "999999999999999999999", 2}},
      {"", std::nullopt},
      {".", std::nullopt},
      {"8.0.1", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"8e1", std::nullopt},
      {" 80", std::nullopt},
      {"80,5", std::nullopt},
  };
  for (const PlainCase& c : cases) {
    const std::optional<DecimalDigits> read = PlainDecimalDigits(c.text);
    // ASSERT leaves the test on a mismatch, so the dereferences below never touch an empty
    // optional.
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text;
    if (!read) continue;
    EXPECT_EQ(read->negative, c.read->negative) << c.text;
    EXPECT_EQ(read->digits, c.read->digits) << c.text;
    EXPECT_EQ(read->exponent, c.read->exponent) << c.text;
  }
}

// PlainText writes one zero before a leading point, no trailing zeros after the point and no point
// for whole numbers, while zeros of the integer part stay: "000.00100" becomes "0.001" and
// "100.000" becomes "100".
TEST(PlainDecimalDigits, WrittenBackAsTheShortestPlainText) {
  struct Case {
    const char* text;
    const char* shortest;
  };
  const Case cases[] = {
      {"1.4", "1.4"},       {"0.74", "0.74"},   {".5", "0.5"},          {"30.", "30"},
      {"007", "7"},         {"1.50", "1.5"},    {"100", "100"},         {"100.000", "100"},
      {"0", "0"},           {"0.000", "0"},     {".0", "0"},            {"0.05", "0.05"},
      {"000.00100", "0.001"},
      {"12345678901234567890.123456789012345678901", "12345678901234567890.123456789012345678901"},
  };
  for (const Case& c : cases) {
    const std::optional<DecimalDigits> value = PlainDecimalDigits(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(PlainText(*value), c.shortest) << c.text;
  }
  // Refused texts: empty or point-only texts, two points, signs, spaces on either side, exponents,
  // commas, a hex prefix, a trailing letter and a digit outside ASCII.
  for (const char* text : {"", ".", "..", "1.2.3", "-1", "+1", " 1", "1 ", "1e3", "1,5", "0x10", "1.5x", "١"}) {
    EXPECT_FALSE(PlainDecimalDigits(text).has_value()) << '"' << text << '"';
  }
}

// Reads a literal that must be accepted; value() throws std::bad_optional_access on a refused one,
// so a mistyped case fails loudly instead of comparing an empty result.
DecimalDigits Plain(const char* text) { return PlainDecimalDigits(text).value(); }

// The ordering compares the written values themselves, never their nearest doubles.
// 99.9999999999999999999 stays below 100 although NearestDouble rounds it to 100, and 80.1 is
// above the exact digits of the double for 80.1, which begin 80.0999.
TEST(DecimalDigits, ComparesValuesExactly) {
  const struct {
    const char* name;
    DecimalDigits a, b;
    std::strong_ordering order;
  } cases[] = {
      {"a hair above 50", Plain("50.000000000000000001"), IntegerDigits(50), std::strong_ordering::greater},
      {"a hair below 100", Plain("99.9999999999999999999"), IntegerDigits(100), std::strong_ordering::less},
      {"a hair below 100 is above the double below 100", Plain("99.9999999999999999999"),
       DecimalDigitsOf(std::nextafter(100.0, 0.0), ExactDoubleDigits), std::strong_ordering::greater},
      {"trailing zeros written", Plain("80.10"), Plain("80.1"), std::strong_ordering::equal},
      {"80.1 is above the double that holds it", Plain("80.1"), DecimalDigitsOf(80.1, ExactDoubleDigits),
       std::strong_ordering::greater},
      {"shorter digits, same start", Plain("0.12"), Plain("0.123"), std::strong_ordering::less},
      {"exponent decides", Plain("9.99"), Plain("10"), std::strong_ordering::less},
      {"zero below a tiny value", IntegerDigits(0), DecimalDigitsOf(1e-300), std::strong_ordering::less},
      {"negative zero is zero", DecimalDigitsOf(-0.0), IntegerDigits(0), std::strong_ordering::equal},
      {"negatives reverse", DecimalDigitsOf(-2.5), DecimalDigitsOf(-2.0), std::strong_ordering::less},
      {"a negative below zero", DecimalDigitsOf(-1e-300), IntegerDigits(0), std::strong_ordering::less},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE((c.a <=> c.b) == c.order) << c.name;
    // 0 <=> order turns less into greater and keeps equal, so swapping the operands must give the
    // mirrored result.
    EXPECT_TRUE((c.b <=> c.a) == 0 <=> c.order) << c.name << ", swapped";
  }
}

// Texts equal in value but written differently, such as "1.5" and "1.50", compare equal, and a
// difference in the twentieth decimal still decides the order.
TEST(DecimalDigits, ComparesWrittenDecimals) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1, 0 or 1 for a below, equal to or above b
  };
  const Case cases[] = {
      {"1.5", "1.50", 0},     {"0", "0.000", 0},       {"0", "0.0001", -1},
      {"10", "9.99", 1},      {"9.99", "10", -1},      {"0.1", "0.10000000000000000001", -1},
      {"1.001", "1", 1},      {"1", "1.001", -1},      {"100", "99.999999999999999999", 1},
      {"0.09", "0.1", -1},    {"123.4", "12.34", 1},
  };
  for (const Case& c : cases) {
    const auto order = Plain(c.a) <=> Plain(c.b);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.order) << c.a << " vs " << c.b;
    // == must agree with <=> in every case, so equality also ignores trailing zeros.
    EXPECT_EQ(Plain(c.a) == Plain(c.b), c.order == 0) << c.a << " vs " << c.b;
  }
  // The comparison the days at sea rest on: 30 days at 1.4 hauls make 42.
  EXPECT_TRUE(Times(IntegerDigits(30), Plain("1.4")) >= IntegerDigits(42));
  // 30 × 1.4 is exactly 42 and meets >= by equality, whereas 29 × 1.4 is 40.6.
  EXPECT_FALSE(Times(IntegerDigits(29), Plain("1.4")) >= IntegerDigits(42));
}

// IntegerDigits, and Times with a 32-bit factor, give exact digits. 80.1 × 3 = 240.3 is "2403"
// with exponent 3, and 99.99 × 10000000 = 999900000 is "9999" with exponent 9. 9 × 2147483647 =
// 19327352823 has eleven digits, more than the factor's type holds. A product of zero is "0" with
// no sign, and the most negative 64-bit integer keeps its full magnitude.
TEST(DecimalDigits, WholeNumbersAndProducts) {
  const struct {
    const char* name;
    DecimalDigits value;
    const char* digits;
    int exponent;
    bool negative;
  } cases[] = {
      {"hundred", IntegerDigits(100), "1", 3, false},
      {"zero", IntegerDigits(0), "0", 0, false},
      {"negative", IntegerDigits(-1205), "1205", 4, true},
      {"most negative", IntegerDigits(std::numeric_limits<std::int64_t>::min()), "9223372036854775808", 19, true},
      {"80.1 times 3", Times(Plain("80.1"), 3), "2403", 3, false},
      {"a carry of several digits", Times(Plain("99.99"), 10000000), "9999", 9, false},
      {"many digits times most trials", Times(Plain("50.000000000000000001"), 10000000),
       "50000000000000000001", 9, false},
      {"times a negative", Times(Plain("2.5"), -4), "1", 2, true},
      {"times zero", Times(Plain("2.5"), 0), "0", 0, false},
      {"largest factor", Times(Plain("9"), std::numeric_limits<std::int32_t>::max()), "19327352823", 11, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.digits, c.digits) << c.name;
    EXPECT_EQ(c.value.exponent, c.exponent) << c.name;
    EXPECT_EQ(c.value.negative, c.negative) << c.name;
  }
}

// Products of two decimals keep every digit and are checked in both operand orders. Trailing
// fractional zeros are dropped in the text, so 1250.50 × 41 = 51270.50 is written "51270.5", while
// a whole product keeps its integer zeros.
TEST(DecimalDigits, ProductsOfTwoDecimalsAreExact) {
  struct Case {
    const char* a;
    const char* b;
    const char* product;
  };
  const Case cases[] = {
      {"0.74", "2.6", "1.924"},
      {"1.4", "30", "42"},
      {"0.1", "0.1", "0.01"},
      {"0.000123", "45.6", "0.0056088"},
      {"1250.50", "41", "51270.5"},
      {"0.5", "10", "5"},
      {"0", "2.5", "0"},
      {"2.5", "0.0", "0"},
      {"99.99", "99.99", "9998.0001"},
      {"123456789012345678901234567890", "987654321098765432109876543210",
       "121932631137021795226185032733622923332237463801111263526900"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(Times(Plain(c.a), Plain(c.b))), c.product) << c.a << " x " << c.b;
    EXPECT_EQ(PlainText(Times(Plain(c.b), Plain(c.a))), c.product) << c.b << " x " << c.a;
  }
  // Signs, and whole numbers of every size.
  EXPECT_EQ(PlainText(Times(DecimalDigitsOf(-2.5), Plain("0.4"))), "-1");
  // Two negatives give a positive product: -2.5 × -0.5 = 1.25.
  EXPECT_EQ(PlainText(Times(DecimalDigitsOf(-2.5), DecimalDigitsOf(-0.5))), "1.25");
  EXPECT_EQ(PlainText(IntegerDigits(0)), "0");
  EXPECT_TRUE(IntegerDigits(0).IsZero());
  EXPECT_EQ(PlainText(IntegerDigits(42)), "42");
  EXPECT_EQ(PlainText(IntegerDigits(std::numeric_limits<std::int64_t>::max())), "9223372036854775807");
  // Equality is by value, so the integer 30 equals the text "30.0".
  EXPECT_EQ(IntegerDigits(30), Plain("30.0"));
}

// NearestDouble rounds to the closest double, so texts with digits far beyond a double's precision
// land on 50 and 100, while PlainText still writes every digit read.
TEST(DecimalDigits, NearestDoubleAndPlainText) {
  const struct {
    const char* text;
    double nearest;
    const char* plain;
  } cases[] = {
      {"80.1", 80.1, "80.1"},
      {"0080.100", 80.1, "80.1"},
      {"50.000000000000000001", 50, "50.000000000000000001"},
      {"99.9999999999999999999", 100, "99.9999999999999999999"},
      {"0.0001", 1e-4, "0.0001"},
      {"12500", 12500, "12500"},
      {"0", 0, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestDouble(Plain(c.text)), c.nearest) << c.text;
    EXPECT_EQ(PlainText(Plain(c.text)), c.plain) << c.text;
  }
  // 0.1 × 10^400 is past the largest double and becomes infinity.
  EXPECT_EQ(NearestDouble(DecimalDigits{false, "1", 400}), std::numeric_limits<double>::infinity());
  // -0.1 × 10^-400 is below the least subnormal and rounds to zero; == also matches -0.0, so the
  // sign of that zero is not checked.
  EXPECT_EQ(NearestDouble(DecimalDigits{true, "1", -400}), 0.0);
  EXPECT_EQ(PlainText(DecimalDigitsOf(-0.0125)), "-0.0125");
  // PlainText writes no minus for zero, though DecimalDigitsOf(-0.0) keeps its negative flag.
  EXPECT_EQ(PlainText(DecimalDigitsOf(-0.0)), "0");
}

}  // namespace
}  // namespace quorvel
