// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form's layout, byte for byte: the grid a row to a line, the
// boxes and labels a member to a line, the cells one to a line. Scripts and
// the window's export compare these bytes.
#include <gtest/gtest.h>

#include <string>

#include "io/cell_forms.h"
#include "io/output_forms.h"

namespace quorvel::io {
namespace {

// Only a few grid cells, two of the fifteen count boxes, the labels, the second warning and one
// error are set. Everything left at its default comes out as an empty string, and over_200_warning
// comes out false.
WindowState SmallState() {
  WindowState state;
  state.grid[0] = {"   Effect as % =", "        - 30%  ", "", "", ""};
  state.grid[1][1] = "         17.0";
  state.counts[0] = "10";
  state.counts[1] = "5";
  state.allHauls = "62";
  state.mean = "0.7419";
  state.variance = "1.8995";
  state.totalCaught = "Total caught = 46  ";
  state.haulsWithCatches = "Hauls with catches = 21";
  state.trialsLabel = "Trials run for each cell = 500   ";
  state.testLabel = "Lower 95% confidence limit";
  state.catchesExceedHaulsWarning = true;
  state.errors = {"Integer overflow."};
  return state;
}

// This holds the expected text up to the errors member, with no closing brace or final newline.
// Each test appends either "\n}\n" or ",\n" and a cells member. Grid rows take a line each, while
// the fifteen counts share one line.
const std::string WindowMembers =
    "{\n"
    "  \"grid\": [\n"
    "    [\"   Effect as % =\", \"        - 30%  \", \"\", \"\", \"\"],\n"
    "    [\"\", \"         17.0\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\"],\n"
    "    [\"\", \"\", \"\", \"\", \"\"]\n"
    "  ],\n"
    "  \"counts\": [\"10\", \"5\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"],\n"
    "  \"all_hauls\": \"62\",\n"
    "  \"mean\": \"0.7419\",\n"
    "  \"variance\": \"1.8995\",\n"
    "  \"total_caught\": \"Total caught = 46  \",\n"
    "  \"hauls_with_catches\": \"Hauls with catches = 21\",\n"
    "  \"trials_label\": \"Trials run for each cell = 500   \",\n"
    "  \"test_label\": \"Lower 95% confidence limit\",\n"
    "  \"over_200_warning\": false,\n"
    "  \"catches_exceed_hauls_warning\": true,\n"
    "  \"errors\": [\"Integer overflow.\"]";

// With no cells writer, the object closes straight after errors, followed by one newline.
TEST(JsonForm, WindowMembersAloneEndWithErrors) {
  EXPECT_EQ(JsonForm(SmallState()), WindowMembers + "\n}\n");
}

TEST(JsonForm, CellsFollowOneToALine) {
  // Worked numbers: 85 successes in 500 trials give power 17 (85 / 500 = 17%), and the effect
  // 0.125 is written as the percentage 12.5. The expected low and high bracket 17.
  CellOutcome ran;
  ran.shown = true;
  ran.hauls = 60;
  ran.effect = 0.125f;
  ran.trials = 500;
  ran.successes = 85;
  CellOutcome none = ran;
  none.hauls = 2147483648;  // a row whose odd size was read again while it ran
  none.effect = 0.9f;
  // With zero trials, power, low and high are written as null, not as numbers.
  none.trials = 0;
  none.successes = 0;
  // Each entry gives the row and column, then the outcome. Entries are written in list order, one
  // per line after the first, and the first sits beside the opening bracket.
  const std::vector<CellPrecision> cells{{1, 2, ran}, {4, 4, none}};
  EXPECT_EQ(JsonForm(SmallState(), [&cells](JsonWriter& json) { WriteCellsMember(json, cells); }),
            WindowMembers +
                ",\n"
                "  \"cells\": [{\"row\": 1, \"column\": 2, \"hauls\": 60, \"effect\": 12.5, \"trials\": 500, "
                "\"successes\": 85, \"power\": 17, \"low\": 13.9620365884346, \"high\": 20.541169889905785},\n"
                "    {\"row\": 4, \"column\": 4, \"hauls\": 2147483648, \"effect\": 90, \"trials\": 0, "
                "\"successes\": 0, \"power\": null, \"low\": null, \"high\": null}]\n"
                "}\n");
  // An empty cell list still writes the member, as [] on the same line.
  EXPECT_EQ(JsonForm(SmallState(), [](JsonWriter& json) { WriteCellsMember(json, {}); }),
            WindowMembers + ",\n  \"cells\": []\n}\n");
}

}  // namespace
}  // namespace quorvel::io
