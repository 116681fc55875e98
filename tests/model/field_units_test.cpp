// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/field_units.h"

#include <cstdint>
#include <optional>

#include "model_fixture.h"

namespace quorvel::test {
namespace {

// Takes the value PlainDecimalDigits gives, so every rate and cost literal in these tests must be
// a plain decimal it accepts.
DecimalDigits Decimal(const char* text) { return PlainDecimalDigits(text).value(); }

// Days are the hauls divided by the rate, rounded up: 802 / 19.6 = 40.918... gives 41, and 784 /
// 19.6 = 40 exactly stays 40. A count of zero or below gives 0 days. The last two cases carry
// digits beyond a double's precision: 7 / 3.000...001 is just under 2.34 and gives 3, while 9 /
// 2.999...999 is just over 3 and gives 4.
TEST(DaysAtSea, TheLeastWholeDaysThatHoldTheHauls) {
  struct Case {
    std::int32_t hauls;
    const char* perDay;
    std::int64_t days;
  };
  const Case cases[] = {
      // 42 / 1.4 and 3 / 0.1 come out a hair above 30 in binary.
      {42, "1.4", 30}, {43, "1.4", 31}, {41, "1.4", 30}, {3, "0.1", 30}, {4, "0.1", 40},
      {802, "19.6", 41}, {784, "19.6", 40}, {785, "19.6", 41},
      {1, "1000", 1}, {1000, "1000", 1}, {1001, "1000", 2}, {0, "1.4", 0}, {-2, "3", 0},
      {20000, "0.0001", 200000000}, {92680, "0.000001", 92680000000},
      {7, "3.000000000000000000001", 3}, {9, "2.999999999999999999999", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysAtSea(c.hauls, Decimal(c.perDay)), c.days) << c.hauls << " at " << c.perDay;
  }
}

TEST(DaysAtSea, NoRateAndTooManyDaysRaise) {
  // A zero rate raises the division message rather than giving a day count.
  EXPECT_EQ(ErrorOf([] { DaysAtSea(42, Decimal("0")); }), "Floating point division by zero");
  // 92680 / 10^-18 is about 9.3 x 10^22 days, past what a 64-bit count holds.
  EXPECT_EQ(ErrorOf([] { DaysAtSea(92680, Decimal("0.000000000000000001")); }), "Integer overflow");
  // At 2^-62 hauls a day one haul takes 2^62 days; at 2^-63 it would take
  // 2^63, one more than the days can count.
  EXPECT_EQ(DaysAtSea(1, Decimal("0.00000000000000000021684043449710088680149056017398834228515625")),
            std::int64_t{1} << 62);
  EXPECT_EQ(ErrorOf([] { DaysAtSea(1, Decimal("0.000000000000000000108420217248550443400745280086994171142578125")); }),
            "Integer overflow");
}

// The product is exact in decimal: 41 x 1250.50 prints as 51270.5 with no trailing zero, and
// 92680000000 x 12345.678 keeps all sixteen digits.
TEST(TrialCost, DaysTimesTheCostExactly) {
  EXPECT_EQ(PlainText(TrialCost(41, Decimal("1250.50"))), "51270.5");
  EXPECT_EQ(PlainText(TrialCost(30, Decimal("0.1"))), "3");
  EXPECT_EQ(PlainText(TrialCost(30, Decimal("0"))), "0");
  EXPECT_EQ(PlainText(TrialCost(0, Decimal("999.99"))), "0");
  EXPECT_EQ(PlainText(TrialCost(92680000000, Decimal("12345.678"))), "1144197437040000");
}

TEST(FieldUnits, TheDefaultDataAt802HaulsAndThirtyPercent) {
  // The default data's mean, 46 / 62 stored as a float, is exactly
  // 0.7419354915618896484375, and 30 % is stored as 0.300000011920928955078125:
  // 0.7419354915618896484375 x 802 / 2 = 297.5161321163177490234375 and
  // 0.7419354915618896484375 x 0.699999988079071044921875 x 802 / 2
  // = 208.26128893475375036..., both worked out in decimal.
  const float mean = 46.0f / 62.0f;
  const float effect = 0.3f;
  TargetAnswer answer;
  answer.reached = true;
  answer.hauls = 802;
  // Both rates go in as decimals, at 19.6 hauls a day and 1250.50 a day; the cost is optional.
  const FieldRates rates{Decimal("19.6"), Decimal("1250.50")};
  const std::optional<TargetFieldUnits> units = FieldUnitsOf(answer, effect, mean, rates);
  ASSERT_TRUE(units.has_value());
  // 802 hauls at 19.6 a day is the 41 days of the DaysAtSea case above, and 41 x 1250.50 the cost
  // checked by TrialCost.
  EXPECT_EQ(units->days, 41);
  ASSERT_TRUE(units->cost.has_value());
  EXPECT_EQ(PlainText(*units->cost), "51270.5");
  EXPECT_DOUBLE_EQ(units->animalsControl, 297.5161321163177490234375);
  EXPECT_DOUBLE_EQ(units->animalsModified, 208.26128893475375036);
  // The fields agree exactly with the standalone animal counts, not just to within rounding.
  EXPECT_EQ(AnimalsInControlGear(mean, 802), units->animalsControl);
  EXPECT_EQ(AnimalsInModifiedGear(mean, effect, 802), units->animalsModified);

  // With no cost rate the days still come out and only the cost is absent.
  const std::optional<TargetFieldUnits> withoutCost = FieldUnitsOf(answer, effect, mean, {Decimal("19.6"), std::nullopt});
  ASSERT_TRUE(withoutCost.has_value());
  EXPECT_EQ(withoutCost->days, 41);
  EXPECT_FALSE(withoutCost->cost.has_value());
}

TEST(FieldUnits, AnimalsAreNotRounded) {
  // A mean of 0.5 in 7 hauls: 1.75 animals in control gear; half of them
  // spared leaves 0.875 (0.5f is exact, so are these).
  EXPECT_EQ(AnimalsInControlGear(0.5f, 7), 1.75);
  EXPECT_EQ(AnimalsInModifiedGear(0.5f, 0.5f, 7), 0.875);
  // A full reduction spares every animal, leaving none.
  EXPECT_EQ(AnimalsInModifiedGear(0.5f, 1.0f, 7), 0.0);
}

// A target that was missed, with only an estimate, or that failed with an error gives no field
// units, whatever the rates.
TEST(FieldUnits, NoneForATargetNotReached) {
  TargetAnswer missed;
  missed.estimate = EstimateOf(20000, 10, 100);
  EXPECT_FALSE(FieldUnitsOf(missed, 0.3f, 0.74f, {Decimal("1.4"), Decimal("100")}).has_value());
  TargetAnswer failed;
  failed.error = "Integer overflow";
  EXPECT_FALSE(FieldUnitsOf(failed, 0.3f, 0.74f, {Decimal("1.4"), std::nullopt}).has_value());
}

// Each of the three sizes goes through its own day count: 42 and 43 hauls at 1.4 a day give the 30
// and 31 days found above, and the absent 80 % size stays absent.
TEST(AssuranceDays, EachSizeInDaysAndNothingForNothing) {
  const AssuranceDays days = AssuranceDaysOf(42, std::nullopt, 43, Decimal("1.4"));
  EXPECT_EQ(days.days50, std::optional<std::int64_t>(30));
  EXPECT_EQ(days.days80, std::nullopt);
  EXPECT_EQ(days.days90, std::optional<std::int64_t>(31));
}

}  // namespace
}  // namespace quorvel::test
