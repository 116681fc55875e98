// SPDX-License-Identifier: GPL-3.0-or-later
// The model's named fields over the real windows: the main window's boxes,
// labels, grid and Break button, and the settings window's boxes and test
// selection.
#pragma once

#include <functional>

#include "model/fields.h"
#include "ui/field_controls.h"

namespace quorvel {
class Model;
}

namespace quorvel::ui {

class TParameters;
class TSettingsForm;

class QtFields : public Fields {
 public:
  QtFields(TParameters& parameters, TSettingsForm& settings);

  // The model whose change handlers a program write runs.
  void Bind(Model* model) { model_ = model; }

  // Called each time the model has repainted the grid, which a run does
  // once after each cell.
  std::function<void()> gridRepainted;

  std::string Text(Field field) const override;
  void SetText(Field field, const std::string& text) override;
  bool Visible(Field label) const override;
  void SetVisible(Field label, bool visible) override;
  std::string Cell(int column, int row) const override;
  void SetCell(int column, int row, const std::string& text) override;
  void RepaintGrid() override;
  void RepaintMain() override;
  TestKind TestIndex() const override;
  void SetTestIndex(TestKind test) override;
  std::int32_t BreakFlag() const override;
  void SetBreakFlag(std::int32_t flag) override;
  void ProcessEvents() override;
  void HideSettings() override;

 private:
  QWidget& Control(Field field) const { return *controls_[static_cast<int>(field)]; }

  TParameters& parameters_;
  TSettingsForm& settings_;
  FieldControls controls_{};
  Model* model_ = nullptr;
};

}  // namespace quorvel::ui
