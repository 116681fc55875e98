// SPDX-License-Identifier: GPL-3.0-or-later
// The trial model: the two process-wide records, the program's random
// generator and the handlers that bind them to the windows' named fields.
// Handlers raise quorvel::Error and leave all state as it stands; whoever
// called the handler (the windows' error guard, quorvel-batch) reports it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/cell_outcome.h"
#include "model/fields.h"
#include "model/haul_data.h"
#include "model/run_settings.h"
#include "stats/number_format.h"
#include "stats/random.h"

namespace quorvel {

class Model {
 public:
  explicit Model(Fields& fields, NumberFormat format = {});
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  TRunSettings settings;
  THaulData data;
  Random random;
  const NumberFormat format;
  Fields& fields;
  // What each grid cell that shows a percentage was computed from.
  CellOutcomes cellOutcomes{};

  // ---- Main window ----
  // Every activation of the main window: rebuild, re-read every setting,
  // label the grid's headings.
  void SetUpGrid();
  // Rebuilds the haul data set from the count boxes and All Hauls.
  void PriorsArrayWorks();
  void ReadAllHauls();
  // "Run from Hauls": hides the settings window, then runs the grid.
  void RunTrialButtonClick();
  // "Run from Mean && Var": a data set from the mean and variance, then a run.
  void CalcFromMean();
  void BuildFromMeanVar();
  void BreakBtnClick();
  void RunTrials();

  // ---- Settings window ----
  void EffectEditChange(int column);   // EffectEdit1Change ... EffectEdit4Change
  void HaulsEditChange(int row);       // HaulsEdit1Change ... HaulsEdit4Change
  void NofTrialsEditChange();
  void CriterionEditChange();
  void TestSelectorClick();
  void SettingsCloseBtnClick();
  void RestoreBtnClick();

  // Runs the change handler of a box whose text has just changed (none for
  // the main window's boxes and the labels).
  void FieldChanged(Field field);

 private:
  void RunCell(int column, int row);
  // The mean and variance boxes: the first 6 characters of the general text.
  std::string DataBoxText(float value) const;
};

}  // namespace quorvel
