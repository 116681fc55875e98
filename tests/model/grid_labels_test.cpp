// SPDX-License-Identifier: GPL-3.0-or-later
// When the grid's headings name what its figures were computed with: cell
// by cell against made-up headings, and after the runs and returns to the
// main window that a user makes, where an ordinary run always matches; and
// when the boxes behind them still give every input the figures ran with.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "model/grid_labels.h"
#include "model_fixture.h"

namespace quorvel {
namespace {

struct CellCase {
  const char* name;
  std::string rowHeading;
  std::string columnHeading;
  bool shown;
  std::int64_t hauls;
  float effect;
  bool matches;
};

class OneCellUnderItsHeadings : public ::testing::TestWithParam<CellCase> {};

TEST_P(OneCellUnderItsHeadings, MatchesOrNot) {
  const CellCase& c = GetParam();
  // The other cells are empty, as before a run, under headings that name
  // nothing.
  GridTexts grid;
  grid[2][0] = c.rowHeading;
  grid[0][3] = c.columnHeading;
  CellOutcomes outcomes{};
  CellOutcome& cell = outcomes[2][3];
  cell.shown = c.shown;
  cell.hauls = c.hauls;
  cell.effect = c.effect;
  cell.trials = 500;
  cell.successes = 85;
  EXPECT_EQ(HeadingsNameTheFigures(grid, outcomes), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    GridLabels, OneCellUnderItsHeadings,
    ::testing::Values(
        CellCase{"SameSizeAndPercent", "   60 hauls", "        - 30%  ", true, 60, 0.3f, true},
        CellCase{"AnotherSize", "   64 hauls", "        - 30%  ", true, 60, 0.3f, false},
        CellCase{"AnotherPercent", "   60 hauls", "        - 55%  ", true, 60, 0.5f, false},
        // A run raises an odd size to the next even one and says so; the
        // box's odd size heads the row again at the next activation.
        CellCase{"RaisedSizeAsTheRunWroteIt", " 62 hauls", "        - 30%  ", true, 62, 0.3f, true},
        CellCase{"OddBoxSizeOverTheRaisedFigures", "   61 hauls", "        - 30%  ", true, 62, 0.3f, true},
        CellCase{"OddBoxSizeOverASmallerSize", "   61 hauls", "        - 30%  ", true, 60, 0.3f, false},
        CellCase{"EvenSizeOverTheNextEven", "   60 hauls", "        - 30%  ", true, 62, 0.3f, false},
        // A heading shows the whole percent, rounded half to even.
        CellCase{"PercentRoundedToTheHeading", "   60 hauls", "        - 30%  ", true, 60, 0.304f, true},
        CellCase{"HalfToEven", "   60 hauls", "        - 12%  ", true, 60, 0.125f, true},
        CellCase{"HalfNotUp", "   60 hauls", "        - 13%  ", true, 60, 0.125f, false},
        CellCase{"CappedReduction", "   60 hauls", "        - 100%  ", true, 60, 1.0f, true},
        CellCase{"NegativeReduction", "   60 hauls", "        - -30%  ", true, 60, -0.3f, true},
        CellCase{"ReductionNoHeadingCanShow", "   60 hauls", "        - 0%  ", true, 60, -1e30f, false},
        CellCase{"RowHeadingThatDoesNotRead", "", "        - 30%  ", true, 60, 0.3f, false},
        CellCase{"ColumnHeadingThatDoesNotRead", "   60 hauls", "        - 30%", true, 60, 0.3f, false},
        CellCase{"CellWithoutAPercentage", "   64 hauls", "        - 55%  ", false, 60, 0.3f, true}),
    [](const auto& info) { return std::string(info.param.name); });

class GridAfterRuns : public test::FreshProgram {
 protected:
  void SetUp() override {
    Start();
    Type(Field::NofTrialsEdit, "10");
  }
  // The settings window left: the main window is active again.
  void Return() { model.SetUpGrid(); }
  bool Matches() const { return HeadingsNameTheFigures(GridTextsOf(fields), model.cellOutcomes); }
};

TEST_F(GridAfterRuns, OrdinaryRunsMatchBeforeAndAfterAReturn) {
  EXPECT_TRUE(Matches()) << "nothing run yet";
  model.RunTrialButtonClick();
  EXPECT_TRUE(Matches());
  // An odd size, a reduction above 100 %, one that rounds half to even and
  // a negative one.
  Type(Field::HaulsEdit1, "61");
  Type(Field::EffectEdit1, "150");
  Type(Field::EffectEdit2, "12.5");
  Type(Field::EffectEdit3, "-30");
  Return();
  model.RunTrialButtonClick();
  EXPECT_EQ(fields.Cell(0, 1), " 62 hauls");
  EXPECT_EQ(fields.Cell(1, 0), "        - 100%  ");
  EXPECT_EQ(fields.Cell(2, 0), "        - 12%  ");
  EXPECT_TRUE(Matches());
  Return();
  EXPECT_EQ(fields.Cell(0, 1), "   61 hauls");
  EXPECT_TRUE(Matches());
}

TEST_F(GridAfterRuns, AChangedReductionMatchesAgainOnlyTypedBackOrRunAgain) {
  model.RunTrialButtonClick();
  Type(Field::EffectEdit4, "95");
  EXPECT_TRUE(Matches()) << "the heading waits for the main window";
  Return();
  EXPECT_FALSE(Matches());
  Type(Field::EffectEdit4, "90");
  Return();
  EXPECT_TRUE(Matches());
  Type(Field::HaulsEdit4, "500");
  Return();
  EXPECT_FALSE(Matches());
  model.RunTrialButtonClick();
  EXPECT_TRUE(Matches());
}

TEST_F(GridAfterRuns, ASizeChangedDuringARowNamesOnlyTheLaterCells) {
  // After the row's first cell the user changes its size and returns to
  // the main window: that cell ran with 60 hauls, under "   80 hauls".
  int cells = 0;
  fields.onProcessEvents = [&] {
    if (++cells != 1) return;
    Type(Field::HaulsEdit1, "80");
    Return();
  };
  model.RunTrialButtonClick();
  EXPECT_EQ(model.cellOutcomes[1][1].hauls, 60);
  EXPECT_EQ(model.cellOutcomes[1][2].hauls, 80);
  EXPECT_FALSE(Matches());
}

TEST_F(GridAfterRuns, CellsLeftWaitingByABreakAreNotLookedAt) {
  int cells = 0;
  fields.onProcessEvents = [&] {
    if (++cells == 3) model.BreakBtnClick();
  };
  model.RunTrialButtonClick();
  EXPECT_FALSE(model.cellOutcomes[1][4].shown);
  EXPECT_TRUE(Matches());
}

// Each input a figure ran with, changed after the run as a user changes it
// (no heading shows any of these): the figures no longer stand for the
// window until the box is put back or the grid is run again.
struct InputChange {
  const char* name;
  std::optional<Field> box;  // nothing: the test is changed
  std::string text;
  friend void PrintTo(const InputChange& c, std::ostream* os) { *os << c.name; }
};

class EachInputChanged : public GridAfterRuns, public ::testing::WithParamInterface<InputChange> {
 protected:
  void Change(const InputChange& change) {
    if (change.box) {
      Type(*change.box, change.text);
    } else {
      fields.SetTestIndex(TestKind::StandardError);
    }
  }
};

TEST_P(EachInputChanged, UnnamesTheFiguresUntilPutBackOrRunAgain) {
  const InputChange& change = GetParam();
  model.RunTrialButtonClick();
  ASSERT_TRUE(Matches());
  ASSERT_TRUE(WindowNamesTheFigures(fields, model.cellOutcomes));
  const std::string before = change.box ? Text(*change.box) : "";
  Change(change);
  EXPECT_TRUE(Matches()) << "a heading shows the change";
  EXPECT_FALSE(WindowNamesTheFigures(fields, model.cellOutcomes));
  if (change.box) {
    Type(*change.box, before);
  } else {
    fields.SetTestIndex(TestKind::LowerLimit);
  }
  EXPECT_TRUE(WindowNamesTheFigures(fields, model.cellOutcomes)) << "put back";
  Change(change);
  Return();  // Run is pressed in the main window
  model.RunTrialButtonClick();
  EXPECT_TRUE(WindowNamesTheFigures(fields, model.cellOutcomes)) << "run again";
}

INSTANTIATE_TEST_SUITE_P(
    GridLabels, EachInputChanged,
    ::testing::Values(InputChange{"CountBox", CatchEdit(3), "7"}, InputChange{"EmptyCountBoxGivenHauls", CatchEdit(9), "2"},
                      InputChange{"AllHauls", Field::AllHaulsEdit, "70"}, InputChange{"Test", std::nullopt, ""},
                      // The lower-limit test does not use it; the study holds it all the same.
                      InputChange{"Criterion", Field::CriterionEdit, "40"},
                      InputChange{"TrialsPerCell", Field::NofTrialsEdit, "11"},
                      InputChange{"ReductionBeforeItsHeadingFollows", EffectEdit(2), "55"},
                      InputChange{"SizeBeforeItsHeadingFollows", HaulsEdit(3), "250"}),
    [](const auto& info) { return std::string(info.param.name); });

// Other texts that give the same inputs name the same figures: the data set
// a rebuild would make, the settings as their rules read them.
TEST_F(GridAfterRuns, OtherTextsOfTheSameInputsNameTheFigures) {
  Type(CatchEdit(1), "250");  // past 200 hauls with catches: a data set without catches
  model.RunTrialButtonClick();
  const struct {
    Field box;
    const char* text;
    bool names;
  } texts[] = {
      {CatchEdit(9), "-3", true},     // a count below zero adds no hauls
      {Field::AllHaulsEdit, "62x", true},  // read up to the first character that does not fit
      {CatchEdit(1), "260", true},    // still past 200: still none
      {Field::NofTrialsEdit, "010", true},
      {CatchEdit(1), "20", false},    // now a data set with catches
      {CatchEdit(1), "2x", false},    // a count no rebuild can read
  };
  for (const auto& typed : texts) {
    Type(typed.box, typed.text);
    EXPECT_EQ(WindowNamesTheFigures(fields, model.cellOutcomes), typed.names) << typed.text;
  }
}

}  // namespace
}  // namespace quorvel
