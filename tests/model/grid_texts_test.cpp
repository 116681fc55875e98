// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's heading and percentage texts read back exactly what was written,
// and nothing else.
#include <string>

#include <gtest/gtest.h>

#include "model/grid_texts.h"

namespace quorvel {
namespace {

// Both heading forms read back through the same reader: the plain one is padded with three blanks,
// the raised one with one.
TEST(GridTexts, HeadingsReadBackTheirNumbers) {
  for (std::int32_t hauls : {2, 4, 60, 61, 480, 2147483647}) {
    EXPECT_EQ(TrialSizeOfHeading(TrialSizeHeading(hauls)), hauls);
    EXPECT_EQ(TrialSizeOfHeading(RaisedTrialSizeHeading(hauls)), hauls);
  }
  // The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 alone does not fit
  // an int.
  for (std::int32_t percent : {0, 30, 100, -5, -2147483647 - 1}) EXPECT_EQ(EffectPercentOfHeading(EffectHeading(percent)), percent);
  EXPECT_EQ(TrialSizeHeading(60), "   60 hauls");
  EXPECT_EQ(RaisedTrialSizeHeading(61), " 61 hauls");
  EXPECT_EQ(EffectHeading(-30), "        - -30%  ");
}

// The readers want the exact layout: a blank too few or too many, a leading zero, a plus sign, a
// missing space after the dash or a non-digit all give nothing.
TEST(GridTexts, OtherTextsAreNoHeadings) {
  for (const char* text : {"", "   Effect as % =", "  60 hauls", "   60 hauls ", "   060 hauls", "   +60 hauls",
                           "   60 haul", "60 hauls", "   x hauls"}) {
    EXPECT_EQ(TrialSizeOfHeading(text), std::nullopt) << '"' << text << '"';
  }
  for (const char* text : {"", "        - 30%", "       - 30%  ", "        -30%  ", "        - 030%  ", "        - 3x%  "}) {
    EXPECT_EQ(EffectPercentOfHeading(text), std::nullopt) << '"' << text << '"';
  }
}

// tenths is the percentage times ten, as PercentTenthsOfCell gives it.
struct CellCase {
  const char* name;
  std::string fixed;
  std::string separator;
  std::string cell;
  std::int32_t tenths;
};

class PercentageCells : public ::testing::TestWithParam<CellCase> {};

// Each extra digit takes two blanks off the padding: 11 before "0.0", 9 before "17.0", 7 before
// "100.0". The Arabic separator is two bytes in UTF-8 but pads like "." because the count is of
// characters.
TEST_P(PercentageCells, PadByCharactersAndReadBack) {
  const CellCase& c = GetParam();
  EXPECT_EQ(PercentageCell(c.fixed), c.cell);
  EXPECT_EQ(PercentTenthsOfCell(c.cell, c.separator), c.tenths);
}

INSTANTIATE_TEST_SUITE_P(
    GridTexts, PercentageCells,
    ::testing::Values(CellCase{"OneDigit", "0.0", ".", "           0.0", 0},
                      CellCase{"TwoDigits", "17.0", ".", "         17.0", 170},
                      CellCase{"Hundred", "100.0", ".", "       100.0", 1000},
                      CellCase{"Comma", "48,6", ",", "         48,6", 486},
                      CellCase{"ArabicSeparatorOneDigit", "5\u066B4", "\u066B", "           5\u066B4", 54},
                      CellCase{"ArabicSeparatorTwoDigits", "17\u066B0", "\u066B", "         17\u066B0", 170},
                      CellCase{"ArabicSeparatorHundred", "100\u066B0", "\u066B", "       100\u066B0", 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Rejected: padding one blank off, a trailing blank, a sign, two decimals, no digit on one side of
// the separator, four digits and the wrong separator. An empty separator matches no cell.
TEST(GridTexts, OtherTextsAreNoPercentages) {
  for (const char* text : {"", "       #####", "          17.0", "        17.0", "         17.0 ", "        -0.0", "          17.05",
                           "          17.", "           .5", "        1000.0", "         17,0"}) {
    EXPECT_EQ(PercentTenthsOfCell(text, "."), std::nullopt) << '"' << text << '"';
  }
  EXPECT_EQ(PercentTenthsOfCell("         17.0", ""), std::nullopt);
}

}  // namespace
}  // namespace quorvel
