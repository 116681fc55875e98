// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' fields kept in memory, for tests and quorvel-batch. It acts
// like the toolkit: a write that changes a settings box runs its change
// handler, a change of test runs TestSelectorClick, and a write to a masked
// box keeps the whole text.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/fields.h"

namespace quorvel {

class HeadlessProgram;
class Model;

class MemoryFields : public Fields {
 public:
  // Every box and label at its start text, the grid empty, warnings hidden.
  // Change events go nowhere until a HeadlessProgram binds the fields to its
  // model: alone, the fields only hold texts.
  MemoryFields();

  // Runs inside ProcessEvents: the "pending events" a test wants to inject
  // between two cells of a run.
  std::function<void()> onProcessEvents;
  int processEventsCalls = 0;
  int settingsHidden = 0;

  std::string Text(Field field) const override;
  void SetText(Field field, const std::string& text) override;
  bool Visible(Field label) const override;
  void SetVisible(Field label, bool visible) override;
  std::string Cell(int column, int row) const override;
  void SetCell(int column, int row, const std::string& text) override;
  void RepaintGrid() override {}
  void RepaintMain() override {}
  TestKind TestIndex() const override { return test_; }
  void SetTestIndex(TestKind test) override;
  std::int32_t BreakFlag() const override { return breakFlag_; }
  void SetBreakFlag(std::int32_t flag) override { breakFlag_ = flag; }
  void ProcessEvents() override;
  void HideSettings() override { ++settingsHidden; }

 private:
  friend class HeadlessProgram;
  void Bind(Model* model) { model_ = model; }

  Model* model_ = nullptr;
  std::array<std::string, FieldCount> texts_;
  std::array<bool, FieldCount> visible_{};
  std::array<std::array<std::string, GridSize>, GridSize> cells_;  // [row][column]
  TestKind test_;
  std::int32_t breakFlag_ = 0;
};

}  // namespace quorvel
