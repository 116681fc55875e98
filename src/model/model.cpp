// SPDX-License-Identifier: GPL-3.0-or-later
// The program's handlers that tie the windows together: activation of the
// main window, the run buttons and the settings window's buttons.
#include "model/model.h"

#include <string>

#include "model/boxes.h"
#include "model/grid_texts.h"

namespace quorvel {

Model::Model(Fields& fieldsOfWindows, NumberFormat numberFormat)
    : format(std::move(numberFormat)), fields(fieldsOfWindows) {}

void Model::FieldChanged(Field field) {
  if (field >= Field::EffectEdit1 && field <= Field::EffectEdit4) {
    EffectEditChange(static_cast<int>(field) - static_cast<int>(Field::EffectEdit1) + 1);
  } else if (field >= Field::HaulsEdit1 && field <= Field::HaulsEdit4) {
    HaulsEditChange(static_cast<int>(field) - static_cast<int>(Field::HaulsEdit1) + 1);
  } else if (field == Field::NofTrialsEdit) {
    NofTrialsEditChange();
  } else if (field == Field::CriterionEdit) {
    CriterionEditChange();
  }
}

void Model::SetUpGrid() {
  PriorsArrayWorks();
  for (int column = 1; column <= GridColumns; ++column) EffectEditChange(column);
  for (int row = 1; row <= GridRows; ++row) HaulsEditChange(row);
  NofTrialsEditChange();
  TestSelectorClick();

  fields.SetCell(0, 0, std::string(EffectCorner));
  for (int row = 1; row <= GridRows; ++row) fields.SetCell(0, row, TrialSizeHeading(settings.TrialHauls[row]));
  for (int column = 1; column <= GridColumns; ++column) {
    fields.SetCell(column, 0, EffectHeading(HeadingPercent(settings.Effects[column])));
  }
}

void Model::RunTrialButtonClick() {
  fields.HideSettings();
  RunTrials();
}

void Model::BreakBtnClick() { fields.SetBreakFlag(1); }

void Model::SettingsCloseBtnClick() {
  TestSelectorClick();
  fields.HideSettings();
}

void Model::RestoreBtnClick() {
  fields.SetTestIndex(DefaultTest);
  // The settings window's boxes first, each write running its change
  // handler, then the main window's data boxes, which have none.
  for (const Window window : {Window::Settings, Window::Main}) {
    for (const Box& box : BoxTable) {
      if (box.window == window && box.defaultText) fields.SetText(box.field, std::string(*box.defaultText));
    }
  }
  PriorsArrayWorks();
}

}  // namespace quorvel
