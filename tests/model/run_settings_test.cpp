// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <optional>

#include "model/run_settings.h"
#include "model_fixture.h"

namespace quorvel::test {
namespace {

// One row of the reading-rule table: a typed text and what each of the four readers must give for
// it.
struct RuleCase {
  const char* text;
  float effect;
  std::int32_t trialHauls;
  std::int32_t trials;
  std::optional<float> criterion;  // none: a text the criterion box cannot hold
};

// The rows show how the readers differ. "12a" gives 12 to every integer reader and 0.12 as an
// effect. An empty or non-numeric text gives effect 0, 4 trial hauls and 1 trial. "1" and "0" give
// 4 trial hauls, but "2" keeps 2. "150" gives an effect of 1.0 yet a criterion of 1.5. A leading
// tab reads as 0, while a trailing tab still reads 30.
TEST(ReadingRules, TypicalTexts) {
  const RuleCase cases[] = {
      {"30", 0.3f, 30, 30, 0.3f},        {"", 0.0f, 4, 1, 0.0f},
      {"abc", 0.0f, 4, 1, 0.0f},         {"12a", 0.12f, 12, 12, 0.12f},
      {"1", 0.01f, 4, 1, 0.01f},         {"0", 0.0f, 4, 1, 0.0f},
      {"-20", -0.2f, 4, -20, {}},        {"-5x", 0.05f, 5, 5, {}},
      {"150", 1.0f, 150, 150, 1.5f},     {"12.5", 0.125f, 12, 12, {}},
      {"1.5x", 0.15f, 4, 1, {}},         {"1e2", 1.0f, 4, 1, 1.0f},
      {"30 ", 0.3f, 30, 30, {}},         {"$10", 0.0f, 16, 16, {}},
      {"2", 0.02f, 2, 2, 0.02f},         {"-10", -0.1f, 4, -10, {}},
      {"\t30", 0.0f, 4, 1, {}},         {"30\t", 0.3f, 30, 30, {}},
  };
  for (const RuleCase& c : cases) {
    // The trace names the text, so a failure inside the loop tells which row broke.
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(EffectFromText(c.text), c.effect);
    EXPECT_EQ(TrialHaulsFromText(c.text), c.trialHauls);
    EXPECT_EQ(TrialsFromText(c.text), c.trials);
    if (c.criterion) {
      EXPECT_EQ(CriterionFromText(c.text), *c.criterion);
    }
  }
}

// 1e39 lies beyond the largest float (about 3.4e38), so reading it raises. 1e38 still fits and,
// like "150", comes back as an effect of 1.0.
TEST(ReadingRules, EffectBeyondFloatRangeOverflows) {
  EXPECT_EQ(ErrorOf([] { EffectFromText("1e39"); }), "Floating point overflow");
  EXPECT_EQ(EffectFromText("1e38"), 1.0f);
}

// Tests that need the defaults call Start() first; the test below shows what holds before it.
class RunSettings : public FreshProgram {};

// Before the first activation the settings hold only zeros and the test selector sits at
// LowerLimit.
TEST_F(RunSettings, EveryFieldIsZeroUntilTheFirstActivation) {
  EXPECT_EQ(model.settings.Effects[1], 0.0f);
  EXPECT_EQ(model.settings.TrialHauls[4], 0);
  EXPECT_EQ(model.settings.TrialsPerCell, 0);
  EXPECT_EQ(model.settings.Criterion, 0.0f);
  EXPECT_EQ(fields.TestIndex(), TestKind::LowerLimit);
}

// Index 0 of Effects and TrialHauls is unused, so the defaults fill slots 1 to 4. Cell takes the
// column first: Cell(0, i) is the hauls heading of row i and Cell(i, 0) the effect heading of
// column i. The 16 result cells stay empty until a run.
TEST_F(RunSettings, DefaultsAfterTheFirstActivation) {
  Start();
  EXPECT_EQ(model.settings.Effects, (std::array<float, 5>{0, 0.3f, 0.5f, 0.7f, 0.9f}));
  EXPECT_EQ(model.settings.TrialHauls, (std::array<std::int32_t, 5>{0, 60, 120, 240, 480}));
  EXPECT_EQ(model.settings.TrialsPerCell, 500);
  EXPECT_EQ(model.settings.Criterion, 0.5f);
  EXPECT_EQ(Text(Field::TrialsPerCellLabel), "Trials run for each cell = 500   ");
  EXPECT_EQ(Text(Field::TestTypeLabel), "Lower 95% confidence limit of effect (difference in means) > 0");
  EXPECT_EQ(fields.Cell(0, 0), "   Effect as % =");
  const char* rows[] = {"   60 hauls", "   120 hauls", "   240 hauls", "   480 hauls"};
  const char* columns[] = {"        - 30%  ", "        - 50%  ", "        - 70%  ", "        - 90%  "};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(fields.Cell(0, i), rows[i - 1]);
    EXPECT_EQ(fields.Cell(i, 0), columns[i - 1]);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(fields.Cell(i, j), "") << "result cells stay empty";
  }
}

// Typing sets the stored value at once, but the grid's headings are rewritten only by the next
// activation. The trials label shows the number read, so an empty box shows 1, as TrialsFromText
// gives.
TEST_F(RunSettings, EveryKeystrokeAppliesItsRule) {
  Start();
  Type(Field::EffectEdit1, "4");
  EXPECT_EQ(model.settings.Effects[1], 0.04f);
  Type(Field::EffectEdit1, "45");
  EXPECT_EQ(model.settings.Effects[1], 0.45f);
  EXPECT_EQ(fields.Cell(1, 0), "        - 30%  ") << "the heading follows only at the next activation";

  for (const char* typed : {"1", "10", "100", "1000", ""}) {
    Type(Field::NofTrialsEdit, typed);
    const std::string shown = *typed ? typed : "1";
    EXPECT_EQ(Text(Field::TrialsPerCellLabel), "Trials run for each cell = " + shown + "   ");
  }
}

// "1e3" reads as the effect 1.0. The overflowing "1e39" raises and leaves that 1.0 stored while
// the box keeps its text, so SetUpGrid, which rereads the boxes, raises again.
TEST_F(RunSettings, OverflowingEffectKeepsThePreviousValue) {
  Start();
  Type(Field::EffectEdit2, "1e3");
  EXPECT_EQ(model.settings.Effects[2], 1.0f);
  EXPECT_EQ(ErrorOf([&] { Type(Field::EffectEdit2, "1e39"); }), "Floating point overflow");
  EXPECT_EQ(model.settings.Effects[2], 1.0f);
  EXPECT_EQ(Text(Field::EffectEdit2), "1e39");
  EXPECT_EQ(ErrorOf([&] { model.SetUpGrid(); }), "Floating point overflow") << "every activation meets it again";
}

// Typing a criterion stores it but leaves the label alone; only TestSelectorClick or
// PriorsArrayWorks rewrites the label. "abc" reads as 0, so the label then shows 0%.
TEST_F(RunSettings, CriterionDescriptionFollowsTheTestHandler) {
  Start();
  fields.SetTestIndex(TestKind::StandardError);
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 50% of expected reduction.");
  Type(Field::CriterionEdit, "25");
  EXPECT_EQ(model.settings.Criterion, 0.25f);
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 50% of expected reduction.");
  model.TestSelectorClick();
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 25% of expected reduction.");
  Type(Field::CriterionEdit, "abc");
  model.PriorsArrayWorks();
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 0% of expected reduction.");
}

// ASSERT stops at the first whole percent, from 0 to 999, whose label differs from what was typed.
TEST_F(RunSettings, EveryWholeCriterionShowsAsTyped) {
  Start();
  fields.SetTestIndex(TestKind::StandardError);
  for (int percent = 0; percent <= 999; ++percent) {
    Type(Field::CriterionEdit, std::to_string(percent));
    model.TestSelectorClick();
    ASSERT_EQ(Text(Field::TestTypeLabel),
              "SE of difference between means < " + std::to_string(percent) + "% of expected reduction.");
  }
}

// Headings round halves to even: 12.5 shows 12 and 37.5 shows 38. 0.4 drops to 0, and a negative
// effect keeps its sign after the dash.
TEST_F(RunSettings, EffectHeadingsRoundHalvesToEven) {
  Start();
  Type(Field::EffectEdit1, "12.5");
  Type(Field::EffectEdit2, "37.5");
  Type(Field::EffectEdit3, "0.4");
  Type(Field::EffectEdit4, "-30");
  model.SetUpGrid();
  EXPECT_EQ(fields.Cell(1, 0), "        - 12%  ");
  EXPECT_EQ(fields.Cell(2, 0), "        - 38%  ");
  EXPECT_EQ(fields.Cell(3, 0), "        - 0%  ");
  EXPECT_EQ(fields.Cell(4, 0), "        - -30%  ");
}

// Every kind of box is changed first, including an empty catch box, so the checks show Restore
// resets each of them, the test selector included, and redraws both labels.
TEST_F(RunSettings, RestoreBringsBackEveryDefault) {
  Start();
  fields.SetTestIndex(TestKind::StandardError);
  Type(Field::EffectEdit3, "12");
  Type(Field::HaulsEdit2, "7");
  Type(Field::NofTrialsEdit, "-3");
  Type(Field::CriterionEdit, "9");
  Type(Field::CatchEdit2, "");
  Type(Field::CatchEdit9, "40");
  Type(Field::AllHaulsEdit, "1");
  model.RestoreBtnClick();
  EXPECT_EQ(fields.TestIndex(), TestKind::LowerLimit);
  EXPECT_EQ(Text(Field::EffectEdit3), "70");
  EXPECT_EQ(model.settings.Effects[3], 0.7f);
  EXPECT_EQ(model.settings.TrialHauls[2], 120);
  EXPECT_EQ(model.settings.TrialsPerCell, 500);
  EXPECT_EQ(model.settings.Criterion, 0.5f);
  EXPECT_EQ(Text(Field::CatchEdit2), "5");
  EXPECT_EQ(Text(Field::CatchEdit9), "0");
  EXPECT_EQ(Text(Field::AllHaulsEdit), "62");
  EXPECT_EQ(Text(Field::TrialsPerCellLabel), "Trials run for each cell = 500   ");
  EXPECT_EQ(Text(Field::TestTypeLabel), "Lower 95% confidence limit of effect (difference in means) > 0");
  ExpectDefaultDataDisplays();
}

// settingsHidden counts hides, so 1 means the close hid the window once, after the label took the
// typed 30%.
TEST_F(RunSettings, CloseRunsTheTestHandlerAndHidesTheWindow) {
  Start();
  fields.SetTestIndex(TestKind::StandardError);
  Type(Field::CriterionEdit, "30");
  model.SettingsCloseBtnClick();
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 30% of expected reduction.");
  EXPECT_EQ(fields.settingsHidden, 1);
}

}  // namespace
}  // namespace quorvel::test
