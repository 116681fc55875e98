// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "model_fixture.h"

namespace quorvel::test {
namespace {

// One data set typed as a mean and a variance, with the hauls, catch counts and totals that
// building from them must write, and the boxes expected once a run has rebuilt the set.
struct GeneratedCase {
  const char* mean;
  const char* variance;
  std::int32_t allHauls;
  std::vector<std::int32_t> counts;  // catches 1, 2, ...; the rest 0
  std::int32_t haulsWithCatches, total;
  const char* meanAfterRun;  // nullptr: not checked
  const char* varianceAfterRun;
  // Whether the run must show the label that warns of more hauls with catches than hauls.
  bool exceedsWarning;
};

class MeanAndVariance : public FreshProgram {
 protected:
  // Two trials per cell keep any run these tests start small.
  void StartQuick() {
    Start();
    Type(Field::NofTrialsEdit, "2");
  }
};

TEST_F(MeanAndVariance, GeneratedDataSets) {
  const GeneratedCase cases[] = {
      {"1", "2", 200, {50, 25, 12, 6, 3, 2, 1}, 99, 194, "0.9700", "1.8181", false},
      {"2", "2", 150, {41, 41, 27, 14, 5, 2, 1}, 131, 304, nullptr, nullptr, false},
      {"4", "1", 150, {5, 16, 33, 41, 33, 16, 5, 1}, 150, 604, nullptr, nullptr, false},
      {"6.8", "7.9", 150, {2, 5, 10, 15, 20, 22, 21, 18, 14, 10, 6, 4, 2, 1, 1}, 151, 1020, nullptr, nullptr, true},
      {"0", "1", 199999, {}, 0, 0, "0", "0", false},
      {"0.7419", "1.8995", 269, {50, 22, 11, 6, 3, 2, 1, 1}, 96, 193, "0.7174", "1.6959", false},
  };
  // Each case gets a new headless program, so no case sees the records or boxes an earlier case
  // left.
  for (const GeneratedCase& c : cases) {
    SCOPED_TRACE(std::string(c.mean) + " / " + c.variance);
    HeadlessProgram headlessProgram;
    auto& [fresh, program] = headlessProgram;
    program.SetUpGrid();
    fresh.SetText(Field::NofTrialsEdit, "2");
    fresh.SetText(Field::MeanEntryBox, c.mean);
    fresh.SetText(Field::VarEntryBox, c.variance);
    program.BuildFromMeanVar();

    EXPECT_EQ(program.data.AllHauls, c.allHauls);
    EXPECT_EQ(fresh.Text(Field::AllHaulsEdit), std::to_string(c.allHauls));
    // HaulCatches is filled from slot 1, one slot per haul in order of catch. In the first case,
    // slots 1 to 50 hold 1 and slots 51 to 75 hold 2, and every slot after the 99th must stay 0.
    std::int32_t slot = 1;
    for (int k = 1; k <= MaxCatch; ++k) {
      const std::int32_t count = k <= int(c.counts.size()) ? c.counts[k - 1] : 0;
      EXPECT_EQ(fresh.Text(CatchEdit(k)), std::to_string(count)) << "catch " << k;
      for (std::int32_t i = 0; i < count; ++i) ASSERT_EQ(program.data.HaulCatches[slot++], k);
    }
    for (; slot <= MaxCatchHauls; ++slot) ASSERT_EQ(program.data.HaulCatches[slot], 0);
    EXPECT_EQ(program.data.CatchHaulCount, c.haulsWithCatches);
    EXPECT_EQ(program.data.TotalCaught, c.total);
    // The hauls with catches are the sum of the counts. In the first case that is 50+25+12+6+3+2+1
    // = 99, and the total caught is 50·1+25·2+12·3+6·4+3·5+2·6+1·7 = 194.
    EXPECT_EQ(fresh.Text(Field::HaulsWithLabel), "Hauls with catches = " + std::to_string(c.haulsWithCatches));
    // The label's text ends in two spaces, and the check matches them exactly.
    EXPECT_EQ(fresh.Text(Field::TotalCaughtLabel), "Total caught = " + std::to_string(c.total) + "  ");
    EXPECT_EQ(fresh.Text(Field::MeanEntryBox), c.mean) << "the typed boxes stay until the run";

    program.RunTrials();
    EXPECT_EQ(program.data.CatchHaulCount, c.haulsWithCatches) << "the run's rebuild reads the same data set";
    EXPECT_EQ(program.data.TotalCaught, c.total);
    // Only the fourth case warns: its counts add up to 151 hauls with catches out of 150 hauls.
    EXPECT_EQ(fresh.Visible(Field::CatchesExceedHaulsLabel), c.exceedsWarning);
    // The run writes the rebuilt set's own mean and variance into the boxes. These are checked
    // only where the case gives them.
    if (c.meanAfterRun) {
      EXPECT_EQ(fresh.Text(Field::MeanEntryBox), c.meanAfterRun);
      EXPECT_EQ(fresh.Text(Field::VarEntryBox), c.varianceAfterRun);
    }
  }
}

// The fixture's default boxes, 0.7419 and 1.8995, build a set of 269 hauls. CalcFromMean then runs
// the grid, and the boxes show that set's figures, the same as the last generated case.
TEST_F(MeanAndVariance, DefaultBoxesRightAfterStartUp) {
  StartQuick();
  model.CalcFromMean();
  EXPECT_EQ(Text(Field::AllHaulsEdit), "269");
  EXPECT_EQ(Text(Field::MeanEntryBox), "0.7174");
  EXPECT_EQ(Text(Field::VarEntryBox), "1.6959");
  EXPECT_NE(fields.Cell(1, 1), "") << "the run followed";
  EXPECT_EQ(fields.settingsHidden, 0) << "this run leaves the settings window as it was";
}

// Every case fails inside CalcFromMean. The records keep what SetUpGrid gave them, 62 hauls with
// 21 of them with catches, and the grid stays empty.
TEST_F(MeanAndVariance, UnreadableBoxesChangeNothing) {
  struct Case {
    const char* mean;
    const char* variance;
    const char* error;
  };
  const Case cases[] = {
      {"", "1", "'' is not a valid floating point value"},
      {"1", "####", "'####' is not a valid floating point value"},
      {"1,5", "2", "'1,5' is not a valid floating point value"},
      {"\t1", "2", "'\t1' is not a valid floating point value"},
      {"1", "2\t", "'2\t' is not a valid floating point value"},
      {"1e39", "2", "Floating point overflow"},
      {"0.00000001", "1", "Invalid floating point operation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mean);
    HeadlessProgram headlessProgram;
    auto& [fresh, program] = headlessProgram;
    program.SetUpGrid();
    fresh.SetText(Field::MeanEntryBox, c.mean);
    fresh.SetText(Field::VarEntryBox, c.variance);
    EXPECT_EQ(ErrorOf([&] { program.CalcFromMean(); }), c.error);
    EXPECT_EQ(fresh.Text(Field::AllHaulsEdit), "62");
    EXPECT_EQ(program.data.AllHauls, 62);
    EXPECT_EQ(program.data.CatchHaulCount, 21);
    EXPECT_EQ(fresh.Cell(1, 1), "") << "no run started";
  }
}

// The hauls box already reads 150 and the label is already hidden when the negative mean raises. A
// failure here does not undo those steps.
TEST_F(MeanAndVariance, NegativeMeanFailsAfterTheHaulsAreSet) {
  StartQuick();
  fields.SetVisible(Field::Over200Label, true);
  Type(Field::MeanEntryBox, "-1");
  Type(Field::VarEntryBox, "2");
  EXPECT_EQ(ErrorOf([&] { model.CalcFromMean(); }), "Invalid floating point operation");
  EXPECT_EQ(Text(Field::AllHaulsEdit), "150");
  EXPECT_FALSE(fields.Visible(Field::Over200Label));
}

// 199999 hauls with 200 single catches come out, so a build follows even for a zero mean.
TEST_F(MeanAndVariance, VarianceEqualToTheMeanIsRaised) {
  StartQuick();
  Type(Field::MeanEntryBox, "0");
  Type(Field::VarEntryBox, "0.001");
  model.BuildFromMeanVar();  // 0.001 and 0.001001: a Poisson-like set of almost no catches
  EXPECT_EQ(model.data.AllHauls, 199999);
  EXPECT_EQ(Text(Field::CatchEdit1), "200");
  EXPECT_EQ(model.data.CatchHaulCount, 200);
}

// Negative counts show in their boxes but add no hauls. The 197 hauls with catches are 186+9+1+1,
// and the total is 186·1+9·2+1·4+1·6 = 214.
TEST_F(MeanAndVariance, NegativeCountsFillNothingButShowInTheBoxes) {
  StartQuick();
  Type(Field::MeanEntryBox, "0.55");
  Type(Field::VarEntryBox, "0.1");
  model.BuildFromMeanVar();
  const char* expected[] = {"186", "9", "-3", "1", "-1", "1", "0"};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(Text(CatchEdit(k)), expected[k - 1]);
  EXPECT_EQ(model.data.CatchHaulCount, 197);
  EXPECT_EQ(model.data.TotalCaught, 186 + 18 + 4 + 6);
  model.RunTrials();
  EXPECT_EQ(model.data.CatchHaulCount, 197) << "the rebuild counts negative counts as no hauls";
  EXPECT_FALSE(fields.Visible(Field::Over200Label));
}

// A zero mean and variance put 399 in the first box. That count fills no slot, so the record
// counts no catches at all.
TEST_F(MeanAndVariance, CountsBeyondTheSlotsLeaveTheRecordWithoutCatches) {
  StartQuick();
  Type(Field::MeanEntryBox, "0");
  Type(Field::VarEntryBox, "0");
  model.BuildFromMeanVar();
  EXPECT_EQ(Text(Field::CatchEdit1), "399");
  EXPECT_EQ(model.data.CatchHaulCount, 0);
  EXPECT_EQ(model.data.TotalCaught, 0);
  EXPECT_EQ(Text(Field::HaulsWithLabel), "Hauls with catches = 0");
  for (int slot = 1; slot <= MaxCatchHauls; ++slot) ASSERT_EQ(model.data.HaulCatches[slot], 0);

  // With no catches in the record, the run shows the label, fills both boxes with #### and writes
  // 0.0 into the cells.
  model.RunTrials();
  EXPECT_TRUE(fields.Visible(Field::Over200Label));
  EXPECT_EQ(Text(Field::MeanEntryBox), "####");
  EXPECT_EQ(Text(Field::VarEntryBox), "####");
  EXPECT_EQ(fields.Cell(4, 4), "           0.0");
}

}  // namespace
}  // namespace quorvel::test
