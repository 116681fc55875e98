// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "files/study_file.h"
#include "model/error_box_text.h"
#include "model/memory_fields.h"
#include "model/model.h"
#include "stats/messages.h"

namespace quorvel::batch {

namespace {

// One user action under the error box's guard.
class UserActions {
 public:
  template <class Action>
  void Do(Action action) {
    try {
      action();
    } catch (const Error& error) {
      errors_.push_back(ErrorBoxText(error.what()));
    }
  }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }
  std::size_t ErrorCount() const { return errors_.size(); }
  void Report(const std::string& message) { errors_.push_back(ErrorBoxText(message)); }

 private:
  std::vector<std::string> errors_;
};

void ChangeSettings(const BatchOptions& options, Model& model, MemoryFields& fields, UserActions& user) {
  // The Settings button only shows the window; the boxes are then typed
  // into one by one, each change running its own handler.
  auto type = [&](Field box, const std::string& text) { user.Do([&] { fields.SetText(box, text); }); };
  if (options.effects) {
    for (int i = 1; i <= GridColumns; ++i) type(EffectEdit(i), (*options.effects)[i - 1]);
  }
  if (options.hauls) {
    for (int j = 1; j <= GridRows; ++j) type(HaulsEdit(j), (*options.hauls)[j - 1]);
  }
  if (options.trials) type(Field::NofTrialsEdit, *options.trials);
  if (options.criterion) type(Field::CriterionEdit, *options.criterion);
  if (options.test) user.Do([&] { fields.SetTestIndex(*options.test); });
  user.Do([&] { model.SettingsCloseBtnClick(); });
  // Closing the settings window makes the main window active again.
  user.Do([&] { model.SetUpGrid(); });
}

void EnterData(const BatchOptions& options, Model& model, MemoryFields& fields, UserActions& user) {
  if (options.shownMeanAndVariance) {
    user.Do([&] { fields.SetText(Field::MeanEntryBox, (*options.shownMeanAndVariance)[0]); });
    user.Do([&] { fields.SetText(Field::VarEntryBox, (*options.shownMeanAndVariance)[1]); });
  }
  if (options.counts) {
    for (int k = 1; k <= MaxCatch; ++k) {
      const std::string text = k <= static_cast<int>(options.counts->size()) ? (*options.counts)[k - 1] : "0";
      user.Do([&] { fields.SetText(CatchEdit(k), text); });
    }
  }
  if (options.allHauls) user.Do([&] { fields.SetText(Field::AllHaulsEdit, *options.allHauls); });
  // The focus leaves the box written last.
  user.Do([&] { model.PriorsArrayWorks(); });
}

}  // namespace

io::WindowState RunBatchSteps(const BatchOptions& options, const NumberFormat& format, PowerReport* power,
                              files::Study* boxesAfter) {
  MemoryFields fields;
  Model model(fields, format);
  fields.Bind(&model);
  UserActions user;

  // The main window's first activation.
  user.Do([&] { model.SetUpGrid(); });

  if (options.ChangesSettings()) ChangeSettings(options, model, fields, user);
  if (options.ChangesData()) EnterData(options, model, fields, user);

  if (options.RunsFromMeanAndVariance()) {
    user.Do([&] { fields.SetText(Field::MeanEntryBox, *options.mean); });
    user.Do([&] { fields.SetText(Field::VarEntryBox, *options.variance); });
  }
  std::size_t errorsBeforeLastRun = 0;
  for (int press = 0; press < options.runs; ++press) {
    errorsBeforeLastRun = user.ErrorCount();
    if (options.RunsFromMeanAndVariance()) {
      user.Do([&] { model.CalcFromMean(); });
    } else {
      user.Do([&] { model.RunTrialButtonClick(); });
    }
  }

  if (power != nullptr) {
    *power = ComputePowerReport(options, model, fields.TestIndex(), user.ErrorCount() > errorsBeforeLastRun);
    for (const std::string& message : power->errors) user.Report(message);
  }
  if (boxesAfter != nullptr) *boxesAfter = files::CaptureStudy(fields);
  return io::ReadWindowState(fields, user.TakeErrors());
}

}  // namespace quorvel::batch
