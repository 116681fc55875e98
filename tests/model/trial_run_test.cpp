// SPDX-License-Identifier: GPL-3.0-or-later
#include <regex>
#include <vector>

#include "model/trial_cell.h"
#include "model_fixture.h"

namespace quorvel::test {
namespace {

// 0.0 to 9.9 after 11 blanks, 10.0 to 99.9 after 9, 100.0 after 7.
bool IsPercentageCell(const std::string& cell) {
  // regex_match needs the whole text to fit, and [1-9] keeps a two-digit figure from starting with
  // 0. The regex is static, so it is built once.
  static const std::regex shape(R"( {11}\d\.\d| {9}[1-9]\d\.\d| {7}100\.0)");
  return std::regex_match(cell, shape);
}

// A run fills every result cell with this text before its first cell, so a cell still showing it
// was never reached.
const std::string Placeholder = "       #####";

TEST(CellGeometry, WorkedValues) {
  EXPECT_EQ(ModifiedRange(62, 0.3f), 89);
  EXPECT_EQ(ModifiedRange(62, 0.5f), 124);
  EXPECT_EQ(ModifiedRange(62, 0.7f), 207);
  EXPECT_EQ(ModifiedRange(62, 0.9f), 620);
  EXPECT_EQ(ModifiedRange(62, 0.99f), 6200);
  EXPECT_EQ(ModifiedRange(62, 0.0f), 62);
  EXPECT_EQ(ModifiedRange(1, -1.0f), 0) << "a half rounds to the even 0";
  EXPECT_TRUE(ModifiedGroupDraws(0.99f));
  EXPECT_FALSE(ModifiedGroupDraws(0.995f));
  EXPECT_FALSE(ModifiedGroupDraws(1.0f));
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{60, 30}, {120, 60}, {240, 120}, {480, 240},
                                                         {61, 30}, {63, 32}, {2, 1}};
  for (auto [trialHauls, n] : sizes) EXPECT_EQ(GroupSize(trialHauls), n) << trialHauls;
}

// A data set of the given catches, one slot each, among allHauls hauls.
THaulData DataSet(const std::vector<std::int32_t>& catches, std::int32_t allHauls) {
  // Slot 0 stays unused; the catches fill slots 1 upward in the order given.
  THaulData data;
  for (std::size_t i = 0; i < catches.size(); ++i) data.HaulCatches[i + 1] = catches[i];
  data.CatchHaulCount = static_cast<std::int32_t>(catches.size());
  data.AllHauls = allHauls;
  return data;
}

// Steps a copy of the generator as many times as a cell must draw.
std::uint32_t SeedAfter(std::uint64_t draws) {
  // The tests compare seeds as if each draw, whatever its range, steps the generator once. The
  // seed after n such steps shows how far a cell moved it.
  Random random;
  for (std::uint64_t i = 0; i < draws; ++i) random.Below(1);
  return random.Seed();
}

TEST(SerialCell, DrawsModifiedThenControlGroupsEveryTrial) {
  // 30 hauls that caught one animal each, among 62; groups of 2 hauls, the
  // modified group drawing below 124 (a 50 % reduction), the control group
  // below 62. From a fresh generator the trials draw (modified | control):
  //   0, 3 | 53, 12    2 catches against 1: the control mean is not above
  //   33, 83 | 19, 10  none against 2, each group all alike: SE 0, passes
  //   46, 52 | 5, 29   none against 2 again: passes
  //   8, 104 | 3, 18   1 against 2: 1 - 2.920 x 0.5 is not above 0.5
  // Drawing the control group first, or each group from the other's range,
  // gives no success at all.
  const THaulData data = DataSet(std::vector<std::int32_t>(30, 1), 62);
  // A group size of 2 with 2 modified draws makes each trial draw 4 times: 2 from the modified
  // range, then 2 from the control range.
  CellJob job{.data = &data, .controlRange = 62, .groupSize = 2, .modifiedDraws = 2, .modifiedRange = 124,
              .trials = 4, .effect = 0.5f, .criterion = 0.5f, .test = TestKind::LowerLimit};
  Random serial;
  EXPECT_EQ(SerialCellSuccesses(job, serial), 2);
  // 4 trials of 4 draws leave the generator 16 steps on.
  EXPECT_EQ(serial.Seed(), SeedAfter(4 * 4));
  Random fast;
  // CellSuccesses must match the serial loop in both the count and where it leaves the generator,
  // since the next cell starts from there.
  EXPECT_EQ(CellSuccesses(job, fast), 2) << "the run's way through a cell draws in the same order";
  EXPECT_EQ(fast.Seed(), SeedAfter(4 * 4));

  job.modifiedDraws = 0;  // an effect above 99 %: only the control group draws
  Random control;
  SerialCellSuccesses(job, control);
  // With only the 2 control draws per trial, 4 trials step the generator 8 times.
  EXPECT_EQ(control.Seed(), SeedAfter(4 * 2));

  // A negative trial count runs no trial: no success and no draw, so the seed stays at the fresh
  // generator's 0.
  job.trials = -4;
  Random none;
  EXPECT_EQ(SerialCellSuccesses(job, none), 0);
  EXPECT_EQ(none.Seed(), 0u);
}

// With no catches the data give nothing to draw but zeros, and neither test passes in any of the
// 50 trials.
TEST(SerialCell, NoCatchesNeverSucceed) {
  THaulData empty;
  empty.AllHauls = 62;
  for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
    const CellJob job{.data = &empty, .controlRange = 62, .groupSize = 30, .modifiedDraws = 30, .modifiedRange = 89,
                      .trials = 50, .effect = 0.3f, .criterion = 0.5f, .test = test};
    Random random;
    EXPECT_EQ(SerialCellSuccesses(job, random), 0);
  }
}

TEST(SerialCell, ControlCatchingInEveryHaulAgainstNoneAlwaysSucceeds) {
  const THaulData data = DataSet(std::vector<std::int32_t>(62, 3), 62);
  // Every control haul caught 3, every modified haul nothing: the standard
  // error is 0, so both tests succeed in every trial.
  for (TestKind test : {TestKind::StandardError, TestKind::LowerLimit}) {
    const CellJob job{.data = &data, .controlRange = 62, .groupSize = 30, .modifiedDraws = 0, .modifiedRange = 0,
                      .trials = 20, .effect = 1.0f, .criterion = 0.5f, .test = test};
    Random random;
    EXPECT_EQ(SerialCellSuccesses(job, random), 20);
  }
}

// The modified group draws from ModifiedRange(62, -0.5) rather than the control's 62. Under the
// standard-error test, none of the 200 trials succeeds.
TEST(SerialCell, NegativeEffectNeverPassesTheStandardErrorTest) {
  const THaulData data = DataSet({1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3}, 62);
  const CellJob job{.data = &data, .controlRange = 62, .groupSize = 30, .modifiedDraws = 30,
                    .modifiedRange = ModifiedRange(62, -0.5f), .trials = 200, .effect = -0.5f, .criterion = 0.5f,
                    .test = TestKind::StandardError};
  Random random;
  EXPECT_EQ(SerialCellSuccesses(job, random), 0);
}

// The first trial raises after its single control draw; the seed, one step on, shows that no later
// trial ran.
TEST(SerialCell, GroupOfOneHaulFailsAtTheFirstTestedTrial) {
  const THaulData data = DataSet({1}, 1);
  const CellJob job{.data = &data, .controlRange = 1, .groupSize = 1, .modifiedDraws = 0, .modifiedRange = 0,
                    .trials = 5, .effect = 1.0f, .criterion = 0.5f, .test = TestKind::LowerLimit};
  Random random;
  EXPECT_EQ(ErrorOf([&] { SerialCellSuccesses(job, random); }), "Invalid floating point operation");
  EXPECT_EQ(random.Seed(), SeedAfter(1)) << "the first trial raised";
}

// StartWithTrials activates the program and then types the trial count, so each test runs from the
// defaults with only that count changed.
class TrialRun : public FreshProgram {
 protected:
  void StartWithTrials(const std::string& trials) {
    Start();
    Type(Field::NofTrialsEdit, trials);
  }
};

// A second fresh program, given the count only as box text, must give the same grid, so both
// programs start their generators alike. The run hides the settings window once and processes
// events once for each of the 16 cells. The second press continues the same generator, so its grid
// differs.
TEST_F(TrialRun, SameGridAfterEveryFreshStartAndAnotherInTheSecondRun) {
  StartWithTrials("40");
  model.RunTrialButtonClick();
  const GridTexts first = GridTextsOf(fields);

  HeadlessProgram otherProgram;
  auto& [otherFields, other] = otherProgram;
  other.SetUpGrid();
  otherFields.SetText(Field::NofTrialsEdit, "40");
  other.RunTrialButtonClick();
  EXPECT_EQ(GridTextsOf(otherFields), first);

  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_TRUE(IsPercentageCell(first[row][column])) << first[row][column];
  EXPECT_EQ(fields.settingsHidden, 1);
  EXPECT_EQ(fields.processEventsCalls, 16);

  model.RunTrialButtonClick();
  EXPECT_NE(GridTextsOf(fields), first) << "the generator is never reseeded";
}

// The run raises the odd 61 to 62, stores it in the settings and rewrites only that heading, with
// one leading blank. The next activation reads 61 from the box again.
TEST_F(TrialRun, OddTrialSizeIsMadeEvenForTheRun) {
  StartWithTrials("5");
  Type(Field::HaulsEdit2, "61");
  model.SetUpGrid();
  EXPECT_EQ(fields.Cell(0, 2), "   61 hauls");
  model.RunTrials();
  EXPECT_EQ(fields.Cell(0, 2), " 62 hauls");
  EXPECT_EQ(model.settings.TrialHauls[2], 62);
  EXPECT_EQ(fields.Cell(0, 1), "   60 hauls") << "even sizes keep their heading";
  model.SetUpGrid();
  EXPECT_EQ(fields.Cell(0, 2), "   61 hauls");
  EXPECT_EQ(model.settings.TrialHauls[2], 61);
}

// A count of -5 trials, and then a data set with no catches, each leave every cell at 0.0.
TEST_F(TrialRun, TrialsBelowZeroOrWithoutCatchesShowZero) {
  StartWithTrials("-5");
  model.RunTrials();
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(fields.Cell(column, row), "           0.0");

  Type(Field::NofTrialsEdit, "10");
  SetCounts({});
  model.RunTrials();
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(fields.Cell(column, row), "           0.0");
}

// With one trial, a cell's percentage can only be 0 or 100.
TEST_F(TrialRun, OneTrialPerCellGivesAllOrNothing) {
  StartWithTrials("1");
  model.RunTrials();
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      const std::string cell = fields.Cell(column, row);
      EXPECT_TRUE(cell == "           0.0" || cell == "       100.0") << cell;
    }
  }
}

// Two trial hauls make groups of one haul, so the first cell raises as in
// GroupOfOneHaulFailsAtTheFirstTestedTrial and the run stops there.
TEST_F(TrialRun, TrialSizeTwoEndsTheRunWithInvalidOperation) {
  StartWithTrials("50");
  Type(Field::HaulsEdit1, "2");
  EXPECT_EQ(ErrorOf([&] { model.RunTrials(); }), "Invalid floating point operation");
  EXPECT_EQ(fields.Cell(4, 4), Placeholder) << "later cells keep the placeholder";
}

// An empty catch box fails conversion before the first draw: the cells keep the placeholder and
// the generator does not move.
TEST_F(TrialRun, BadCountEndsTheRunBeforeAnyTrial) {
  StartWithTrials("5");
  model.RunTrials();
  Type(Field::CatchEdit4, "");
  const std::uint32_t seed = model.random.Seed();
  EXPECT_EQ(ErrorOf([&] { model.RunTrials(); }), "'' is not a valid integer value");
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(fields.Cell(column, row), Placeholder);
  EXPECT_EQ(model.random.Seed(), seed);
}

// Events are processed after each finished cell, so a break at the third call stops the run after
// cell (3, 1). The flag stays set after the run, while the earlier click outside a run did not
// stop this one.
TEST_F(TrialRun, BreakStopsAfterTheCurrentCell) {
  StartWithTrials("5");
  model.BreakBtnClick();  // outside a run: no effect on the next run
  fields.onProcessEvents = [&] {
    if (fields.processEventsCalls == 3) model.BreakBtnClick();
  };
  model.RunTrials();
  EXPECT_EQ(fields.processEventsCalls, 3);
  EXPECT_TRUE(IsPercentageCell(fields.Cell(3, 1)));
  EXPECT_EQ(fields.Cell(4, 1), Placeholder);
  EXPECT_EQ(fields.Cell(1, 2), Placeholder);
  EXPECT_EQ(fields.BreakFlag(), 1);
}

// The count typed after the first cell applies to every later cell, which then ran one trial each.
TEST_F(TrialRun, SettingsChangedBetweenCellsApplyFromTheNextCell) {
  StartWithTrials("200");
  fields.onProcessEvents = [&] {
    if (fields.processEventsCalls == 1) Type(Field::NofTrialsEdit, "1");
  };
  model.RunTrials();
  EXPECT_TRUE(IsPercentageCell(fields.Cell(1, 1)));
  for (int row = 1; row <= 4; ++row) {
    for (int column = (row == 1 ? 2 : 1); column <= 4; ++column) {
      const std::string cell = fields.Cell(column, row);
      EXPECT_TRUE(cell == "           0.0" || cell == "       100.0") << cell;
    }
  }
}

// The nested run's 16 cells all finish before the outer run does its remaining 14, and every cell
// ends with a percentage.
TEST_F(TrialRun, NestedRunRunsToItsEndBeforeTheOuterGoesOn) {
  StartWithTrials("5");
  int depth = 0;
  fields.onProcessEvents = [&] {
    if (fields.processEventsCalls == 2 && depth == 0) {
      ++depth;
      model.RunTrialButtonClick();
      --depth;
    }
  };
  model.RunTrials();
  EXPECT_EQ(fields.processEventsCalls, 2 + 16 + 14) << "two outer cells, a whole nested run, the rest";
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) EXPECT_TRUE(IsPercentageCell(fields.Cell(column, row)));
}

// The nested run resets the cells and is broken after its second cell, at the fourth call. The
// outer run stops as well, leaving cell (2, 1) from the nested run and placeholders after it.
TEST_F(TrialRun, BrokenNestedRunStopsTheOuterRunToo) {
  StartWithTrials("5");
  fields.onProcessEvents = [&] {
    if (fields.processEventsCalls == 2) model.RunTrials();
    if (fields.processEventsCalls == 4) model.BreakBtnClick();
  };
  model.RunTrials();
  EXPECT_EQ(fields.processEventsCalls, 4);
  EXPECT_TRUE(IsPercentageCell(fields.Cell(2, 1)));
  EXPECT_EQ(fields.Cell(3, 1), Placeholder) << "the nested run reset the cells and was broken after two";
}

// Emptying the counts and rebuilding the data after the first cell makes every later cell use the
// empty data and show 0.0.
TEST_F(TrialRun, DataRebuiltBetweenCellsIsUsedByLaterCells) {
  StartWithTrials("20");
  fields.onProcessEvents = [&] {
    if (fields.processEventsCalls == 1) {
      SetCounts({});
      model.PriorsArrayWorks();
    }
  };
  model.RunTrials();
  for (int row = 1; row <= 4; ++row)
    for (int column = (row == 1 ? 2 : 1); column <= 4; ++column) EXPECT_EQ(fields.Cell(column, row), "           0.0");
}

// An effect of 99.5 % stops the modified group drawing, and 10 trial hauls make groups of 5. The
// 16 cells of 3 trials therefore draw 16 × 3 × 5 = 240 times, all from the control group.
TEST_F(TrialRun, LargeEffectsDrawOnlyTheControlGroup) {
  StartWithTrials("3");
  for (int i = 1; i <= 4; ++i) Type(EffectEdit(i), "99.5");
  for (int j = 1; j <= 4; ++j) Type(HaulsEdit(j), "10");
  const std::uint32_t before = model.random.Seed();
  model.RunTrials();
  Random expected;
  expected.SetSeed(before);
  for (int draw = 0; draw < 16 * 3 * 5; ++draw) expected.Below(1);
  EXPECT_EQ(model.random.Seed(), expected.Seed());
}

}  // namespace
}  // namespace quorvel::test
