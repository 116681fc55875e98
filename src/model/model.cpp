// SPDX-License-Identifier: GPL-3.0-or-later
// The program's handlers that tie the windows together: activation of the
// main window, the run buttons and the settings window's buttons.
#include "model/model.h"

#include <string>

#include "model/defaults.h"
#include "model/texts.h"
#include "stats/checked_arithmetic.h"
#include "stats/number_texts.h"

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

  fields.SetCell(0, 0, std::string(texts::EffectCorner));
  for (int row = 1; row <= GridRows; ++row) {
    fields.SetCell(0, row, "   " + IntText(settings.TrialHauls[row]) + " hauls");
  }
  for (int column = 1; column <= GridColumns; ++column) {
    const std::int32_t percent = RoundToInt(Multiply(settings.Effects[column], 100.0L));
    fields.SetCell(column, 0, "        - " + IntText(percent) + "%  ");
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
  fields.SetTestIndex(defaults::TestIndex);
  for (int i = 1; i <= GridColumns; ++i) fields.SetText(EffectEdit(i), IntText(defaults::Effects[i - 1]));
  for (int j = 1; j <= GridRows; ++j) fields.SetText(HaulsEdit(j), IntText(defaults::TrialHauls[j - 1]));
  fields.SetText(Field::CriterionEdit, IntText(defaults::Criterion));
  fields.SetText(Field::NofTrialsEdit, IntText(defaults::TrialsPerCell));
  for (int k = 1; k <= MaxCatch; ++k) fields.SetText(CatchEdit(k), IntText(defaults::Counts[k - 1]));
  fields.SetText(Field::AllHaulsEdit, IntText(defaults::AllHauls));
  PriorsArrayWorks();
}

}  // namespace quorvel
