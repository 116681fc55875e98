// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "batch/study_request.h"
#include "files/study_file.h"
#include "io/cell_forms.h"
#include "model/error_box_text.h"
#include "model/headless_program.h"
#include "stats/messages.h"

namespace quorvel::batch {

namespace {

// One user action under the error box's guard.
class UserActions {
 public:
  // Only exceptions of type Error are caught and kept as the error box would show them; any other
  // exception leaves Do and ends the whole batch run.
  template <class Action>
  void Do(Action action) {
    try {
      action();
    } catch (const Error& error) {
      errors_.push_back(ErrorBoxText(error.what()));
    }
  }
  // Moves the list out, so it is meant to be called once, at the very end, after every error has
  // been recorded.
  std::vector<std::string> TakeErrors() { return std::move(errors_); }
  // Compared before and after the run presses to tell whether the last press raised an error.
  std::size_t ErrorCount() const { return errors_.size(); }
  void Report(const std::string& message) { errors_.push_back(ErrorBoxText(message)); }

 private:
  std::vector<std::string> errors_;
};

}  // namespace

// Only boxes whose option is present get an entry; EntrySteps turns the entries into the steps a
// user would take.
std::vector<UserStep> CommandLineSteps(const BatchOptions& options) {
  Entries entries;
  if (options.effects) {
    // Box numbers start at 1 and the list at 0, so EffectEdit(1) takes (*options.effects)[0]; the
    // list must hold at least GridColumns texts.
    for (int i = 1; i <= GridColumns; ++i) entries.boxes[EffectEdit(i)] = (*options.effects)[i - 1];
  }
  if (options.hauls) {
    for (int j = 1; j <= GridRows; ++j) entries.boxes[HaulsEdit(j)] = (*options.hauls)[j - 1];
  }
  if (options.trials) entries.boxes[Field::NofTrialsEdit] = *options.trials;
  if (options.criterion) entries.boxes[Field::CriterionEdit] = *options.criterion;
  entries.test = options.test;
  if (options.counts) {
    // Count boxes the command line does not name are typed "0".
    for (int k = 1; k <= MaxCatch; ++k) {
      // With three counts given, CatchEdit(1) to CatchEdit(3) take them and every later count box
      // up to MaxCatch is typed "0".
      entries.boxes[CatchEdit(k)] = k <= static_cast<int>(options.counts->size()) ? (*options.counts)[k - 1] : "0";
    }
  }
  if (options.allHauls) entries.boxes[Field::AllHaulsEdit] = *options.allHauls;
  if (options.shownMeanAndVariance) {
    // Index 0 holds the shown mean and index 1 the shown variance.
    entries.boxes[Field::MeanEntryBox] = (*options.shownMeanAndVariance)[0];
    entries.boxes[Field::VarEntryBox] = (*options.shownMeanAndVariance)[1];
  }
  return EntrySteps(entries);
}

io::WindowState RunBatchSteps(const BatchOptions& options, const NumberFormat& format, PowerOutputs* power,
                              files::Study* boxesAfter, PowerRecords* recordsAfter) {
  // Each call starts its own program, so nothing from an earlier batch run carries over.
  HeadlessProgram program(format);
  MemoryFields& fields = program.fields;
  Model& model = program.model;
  UserActions user;

  // The main window's first activation.
  user.Do([&] { model.SetUpGrid(); });

  // Each step has its own guard: a step that fails is recorded and the following steps still run.
  for (const UserStep& step : CommandLineSteps(options)) user.Do([&] { Perform(step, model, fields); });

  // Typed after the command-line steps, so these texts replace whatever Mean and Var got from a
  // study.
  if (options.RunsFromMeanAndVariance()) {
    user.Do([&] { fields.SetText(Field::MeanEntryBox, *options.mean); });
    user.Do([&] { fields.SetText(Field::VarEntryBox, *options.variance); });
  }
  // With runs at 0 this stays 0: if any earlier step had reported an error, ErrorCount is then
  // above 0 and the power study below is skipped as though a run had failed.
  std::size_t errorsBeforeLastRun = 0;
  // Each press is a separate action, so a failed press does not stop the next one.
  for (int press = 0; press < options.runs; ++press) {
    errorsBeforeLastRun = user.ErrorCount();
    if (options.RunsFromMeanAndVariance()) {
      user.Do([&] { model.CalcFromMean(); });
    } else {
      user.Do([&] { model.RunTrialButtonClick(); });
    }
  }

  if (power != nullptr) {
    const PowerStudyRequest request = StudyRequestOf(options, model, fields.TestIndex());
    // True only if the last press added an error; errors from earlier presses do not count.
    const bool lastRunFailed = user.ErrorCount() > errorsBeforeLastRun;
    std::optional<PowerStudyResult> result;
    // Nothing cancels it, so there is always a result.
    if (!lastRunFailed && (request.target || request.curve)) result = RunPowerStudy(request).value();
    *power = OutputsOf(request, std::move(result), FieldRatesOf(options), io::ShownCells(model.cellOutcomes));
    // Passed through ErrorBoxText like the window's own errors, so each one gets the same full
    // stop.
    for (const std::string& message : power->errors) user.Report(message);
  }
  // Captured after the power study, so the boxes are exactly as the last step left them.
  if (boxesAfter != nullptr) *boxesAfter = files::CaptureStudy(fields);
  if (recordsAfter != nullptr) *recordsAfter = {model.data, model.settings, fields.TestIndex()};
  // Taken last, so the power study's errors are included in the window state.
  return io::ReadWindowState(fields, user.TakeErrors());
}

}  // namespace quorvel::batch
