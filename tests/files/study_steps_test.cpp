// SPDX-License-Identifier: GPL-3.0-or-later
// A study and observer data entered as a user enters them: the settings
// window's boxes and the test, Close and the main window active again, then
// the main window's boxes and the focus leaving the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/study_steps.h"
#include "model/headless_program.h"
#include "stats/messages.h"
#include "user_step_printing.h"

namespace quorvel::files {
namespace {

constexpr Field SettingsBoxes[] = {Field::EffectEdit1, Field::EffectEdit2, Field::EffectEdit3, Field::EffectEdit4,
                                   Field::HaulsEdit1,  Field::HaulsEdit2,  Field::HaulsEdit3,  Field::HaulsEdit4,
                                   Field::NofTrialsEdit, Field::CriterionEdit};

// A study whose every setting but two reductions differs from the defaults,
// saved after the main window's return, as the window saves it.
Study OtherStudy() {
  HeadlessProgram program;
  program.model.SetUpGrid();
  for (const auto& [box, text] : std::vector<std::pair<Field, std::string>>{
           {Field::EffectEdit1, "20"}, {Field::EffectEdit2, "45"}, {Field::HaulsEdit1, "50"},
           {Field::HaulsEdit2, "100"}, {Field::HaulsEdit3, "201"}, {Field::HaulsEdit4, "400"},
           {Field::NofTrialsEdit, "70"}, {Field::CriterionEdit, "40"}, {Field::CatchEdit1, "4"},
           {Field::CatchEdit2, "3"}, {Field::AllHaulsEdit, "30"}}) {
    program.fields.SetText(box, text);
  }
  program.fields.SetTestIndex(TestKind::StandardError);
  program.model.SetUpGrid();
  return CaptureStudy(program.fields);
}

// Every step performed; the messages of those that end in an error.
std::vector<std::string> PerformAll(const std::vector<UserStep>& steps, HeadlessProgram& program) {
  std::vector<std::string> errors;
  for (const UserStep& step : steps) {
    try {
      Perform(step, program.model, program.fields);
    } catch (const Error& error) {
      errors.push_back(error.what());
    }
  }
  return errors;
}

TEST(StudySteps, TypeTheSettingsCloseAndThenTypeTheData) {
  const Study study = OtherStudy();
  std::vector<UserStep> expected;
  for (const Field box : SettingsBoxes) expected.emplace_back(steps::Type{box, study.boxes.at(box)});
  expected.insert(expected.end(), {steps::PickTest{TestKind::StandardError}, steps::CloseSettings{}, steps::ActivateMain{}});
  for (int k = 1; k <= MaxCatch; ++k) expected.emplace_back(steps::Type{CatchEdit(k), study.boxes.at(CatchEdit(k))});
  for (const Field box : {Field::AllHaulsEdit, Field::MeanEntryBox, Field::VarEntryBox}) {
    expected.emplace_back(steps::Type{box, study.boxes.at(box)});
  }
  expected.emplace_back(steps::LeaveDataBox{});
  EXPECT_EQ(StudySteps(study), expected);
}

TEST(StudySteps, LabelTheGridWithTheStudysSettings) {
  const Study study = OtherStudy();
  HeadlessProgram program;
  program.model.SetUpGrid();
  program.fields.SetText(Field::EffectEdit1, "10");
  program.model.SetUpGrid();

  EXPECT_EQ(PerformAll(StudySteps(study), program), std::vector<std::string>{});
  EXPECT_EQ(CaptureStudy(program.fields), study);
  const MemoryFields& fields = program.fields;
  EXPECT_EQ(fields.Cell(1, 0), "        - 20%  ");
  EXPECT_EQ(fields.Cell(2, 0), "        - 45%  ");
  EXPECT_EQ(fields.Cell(0, 2), "   100 hauls");
  EXPECT_EQ(fields.Cell(0, 3), "   201 hauls");
  EXPECT_EQ(fields.Text(Field::TrialsPerCellLabel), "Trials run for each cell = 70   ");
  EXPECT_EQ(fields.Text(Field::TestTypeLabel), "SE of difference between means < 40% of expected reduction.");
  EXPECT_EQ(fields.Text(Field::TotalCaughtLabel), "Total caught = 36  ");
  EXPECT_EQ(fields.settingsHidden, 1);
}

TEST(StudySteps, AFaultyCountBoxBeforeTheStudyStopsTheActivation) {
  // As for a user who closes the settings window while a count box holds no
  // number: the activation stops at its rebuild of the data set, so the
  // headings stay; the study's data then rebuild without a fault.
  const Study study = OtherStudy();
  HeadlessProgram program;
  program.model.SetUpGrid();
  program.fields.SetText(Field::CatchEdit3, "");

  EXPECT_EQ(PerformAll(StudySteps(study), program), std::vector<std::string>{"'' is not a valid integer value"});
  EXPECT_EQ(program.fields.Cell(1, 0), "        - 30%  ");
  EXPECT_EQ(program.fields.Text(Field::TrialsPerCellLabel), "Trials run for each cell = 70   ");
  EXPECT_EQ(CaptureStudy(program.fields), study);
}

TEST(ObserverSteps, TypeTheCountsAndAllHaulsThenLeave) {
  ObserverCounts counts;
  counts.hauls[0] = 3;
  counts.hauls[2] = 1;
  counts.records = 40;
  std::vector<UserStep> expected;
  for (int k = 1; k <= MaxCatch; ++k) {
    expected.emplace_back(steps::Type{CatchEdit(k), k == 1 ? "3" : k == 3 ? "1" : "0"});
  }
  expected.emplace_back(steps::Type{Field::AllHaulsEdit, "40"});
  expected.emplace_back(steps::LeaveDataBox{});
  EXPECT_EQ(ObserverSteps(BoxTexts(counts)), expected);
}

}  // namespace
}  // namespace quorvel::files
