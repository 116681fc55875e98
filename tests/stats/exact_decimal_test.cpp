// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/exact_decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvel {
namespace {

// Reads a literal that must be accepted; value() throws std::bad_optional_access on a refused one,
// so a mistyped case fails instead of using an empty result.
ExactDecimal Decimal(const char* text) { return ExactDecimal::Read(text).value(); }

// Read takes ASCII digits with at most one point and at least one digit. Text keeps one zero
// before a leading point and drops other leading zeros, trailing fractional zeros and a bare
// point, so "000.00100" becomes "0.001" and "30." becomes "30".
TEST(ExactDecimal, ReadsDigitsWithOnePointAndWritesTheShortestText) {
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
    const std::optional<ExactDecimal> value = ExactDecimal::Read(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(value->Text(), c.shortest) << c.text;
  }
}

// Signs, spaces, exponents, commas, hex prefixes, stray letters, non-ASCII digits and texts
// without any digit all give nullopt.
TEST(ExactDecimal, RefusesEveryOtherText) {
  for (const char* text : {"", ".", "..", "1.2.3", "-1", "+1", " 1", "1 ", "1e3", "1,5", "0x10", "1.5x", "١"}) {
    EXPECT_FALSE(ExactDecimal::Read(text).has_value()) << '"' << text << '"';
  }
}

TEST(ExactDecimal, WholeNumbers) {
  EXPECT_EQ(ExactDecimal(0).Text(), "0");
  EXPECT_TRUE(ExactDecimal(0).IsZero());
  EXPECT_EQ(ExactDecimal(42).Text(), "42");
  // The largest unsigned 64-bit value keeps all twenty digits.
  EXPECT_EQ(ExactDecimal(18446744073709551615u).Text(), "18446744073709551615");
  // Equality is by value, so 30 equals "30.0".
  EXPECT_EQ(ExactDecimal(30), Decimal("30.0"));
}

// Multiplication keeps every digit and is checked in both operand orders. Trailing fractional
// zeros leave the text, so 1250.50 × 41 = 51270.50 is written "51270.5".
TEST(ExactDecimal, ProductsAreExact) {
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
    EXPECT_EQ((Decimal(c.a) * Decimal(c.b)).Text(), c.product) << c.a << " x " << c.b;
    EXPECT_EQ((Decimal(c.b) * Decimal(c.a)).Text(), c.product) << c.b << " x " << c.a;
  }
}

// Equality and ordering follow the value, not the text, so "1.5" equals "1.50", and "0.1" sits
// below a value that is larger only in the twentieth decimal.
TEST(ExactDecimal, ComparesTheValues) {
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
    const auto order = Decimal(c.a) <=> Decimal(c.b);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    EXPECT_EQ(sign, c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Decimal(c.a) == Decimal(c.b), c.order == 0) << c.a << " vs " << c.b;
  }
  // The comparison the days at sea rest on: 30 days at 1.4 hauls make 42.
  EXPECT_TRUE(ExactDecimal(30) * Decimal("1.4") >= ExactDecimal(42));
  EXPECT_FALSE(ExactDecimal(29) * Decimal("1.4") >= ExactDecimal(42));
}

}  // namespace
}  // namespace quorvel
