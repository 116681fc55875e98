// SPDX-License-Identifier: GPL-3.0-or-later
// The user's steps: which steps enter a set of box texts and a test, in
// which order, and what each step does to the program.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/user_steps.h"
#include "model_fixture.h"
#include "user_step_printing.h"

namespace quorvel {
namespace {

using test::ErrorOf;

// Each of these steps is default-constructed and used twice: as an expected entry in the case
// tables and as a step performed on the program below.
const steps::CloseSettings Close;
const steps::ActivateMain Activate;
const steps::LeaveDataBox Leave;

// EntrySteps turns the given box texts and test choice into the steps a user would take.
TEST(UserSteps, OfEntriesAreTheUsersInTheirOrder) {
  struct Case {
    const char* name;
    std::map<Field, std::string> boxes;
    std::optional<TestKind> test;
    // The expected lists fix the order: settings boxes, then the test pick, then Close and
    // Activate, then data boxes, then Leave. Close and Activate come only when a setting or a test
    // is given, Leave only when data is given, and empty input gives no steps at all.
    std::vector<UserStep> steps;
  };
  const Case cases[] = {
      {"nothing given", {}, std::nullopt, {}},
      // Picking a test is done in the settings window, which is then closed.
      {"only the test", {}, TestKind::StandardError, {steps::PickTest{TestKind::StandardError}, Close, Activate}},
      {"settings in field order",
       {{Field::NofTrialsEdit, "9"}, {Field::CriterionEdit, "7"}, {Field::EffectEdit2, "5"}},
       std::nullopt,
       {steps::Type{Field::EffectEdit2, "5"}, steps::Type{Field::NofTrialsEdit, "9"},
        steps::Type{Field::CriterionEdit, "7"}, Close, Activate}},
      {"only data",
       {{Field::MeanEntryBox, "x"}, {Field::AllHaulsEdit, "30"}, {Field::CatchEdit2, "1"}},
       std::nullopt,
       {steps::Type{Field::CatchEdit2, "1"}, steps::Type{Field::AllHaulsEdit, "30"},
        steps::Type{Field::MeanEntryBox, "x"}, Leave}},
      {"settings before the data",
       {{Field::CatchEdit1, "3"}, {Field::HaulsEdit1, "40"}},
       TestKind::LowerLimit,
       {steps::Type{Field::HaulsEdit1, "40"}, steps::PickTest{TestKind::LowerLimit}, Close, Activate,
        steps::Type{Field::CatchEdit1, "3"}, Leave}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole vector is compared, so a step in the wrong place fails just as a missing one does.
    EXPECT_EQ(EntrySteps({c.boxes, c.test}), c.steps);
  }
}

// FreshProgram provides the model, the fields, Start and Text used below.
class PerformedStep : public test::FreshProgram {
 protected:
  // Every step goes through Perform with the fixture's own model and fields, so each check reads
  // the state the step left behind.
  void Do(const UserStep& step) { Perform(step, model, fields); }
};

// Typed settings reach the model at once, but the grid heading follows only on Activate, and the
// data set only on Leave.
TEST_F(PerformedStep, EachDoesWhatTheUserDoes) {
  Start();
  Do(steps::Type{Field::EffectEdit1, "45"});
  // The typed "45" is kept as the fraction 0.45, as "25" becomes 0.25 for the criterion.
  EXPECT_EQ(model.settings.Effects[1], 0.45f);
  EXPECT_EQ(fields.Cell(1, 0), "        - 30%  ") << "the heading waits for the main window";
  Do(steps::Type{Field::CriterionEdit, "25"});
  EXPECT_EQ(model.settings.Criterion, 0.25f);
  Do(steps::PickTest{TestKind::StandardError});
  EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 25% of expected reduction.");
  // settingsHidden counts closings of the settings window: 0 before Close, 1 after it.
  EXPECT_EQ(fields.settingsHidden, 0);
  Do(Close);
  EXPECT_EQ(fields.settingsHidden, 1);
  Do(Activate);
  EXPECT_EQ(fields.Cell(1, 0), "        - 45%  ");
  Do(steps::Type{Field::CatchEdit1, "3"});
  // The count stays at 21 while the focus is still in the box, then becomes 14 on Leave.
  EXPECT_EQ(model.data.CatchHaulCount, 21) << "the data set waits for the focus to leave";
  Do(Leave);
  EXPECT_EQ(model.data.CatchHaulCount, 14);
  EXPECT_EQ(Text(Field::TotalCaughtLabel), "Total caught = 39  ");
}

// ErrorOf runs the step and returns the message of the error it raised.
TEST_F(PerformedStep, AnErrorEndsTheStepAndReachesTheCaller) {
  Start();
  // The overflowing text leaves Effects[1] at its earlier 0.3f, though the box keeps "1e39".
  EXPECT_EQ(ErrorOf([&] { Do(steps::Type{Field::EffectEdit1, "1e39"}); }), "Floating point overflow");
  EXPECT_EQ(Text(Field::EffectEdit1), "1e39") << "the box keeps the text";
  EXPECT_EQ(model.settings.Effects[1], 0.3f);
  // Typing an empty catch box raises nothing yet. Leave reports it, and with the box still empty,
  // Activate reports the same message.
  Do(steps::Type{Field::CatchEdit3, ""});
  EXPECT_EQ(ErrorOf([&] { Do(Leave); }), "'' is not a valid integer value");
  EXPECT_EQ(ErrorOf([&] { Do(Activate); }), "'' is not a valid integer value");
}

}  // namespace
}  // namespace quorvel
