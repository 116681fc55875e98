// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as the model sees them: named boxes and labels holding plain
// text, labels that can be shown or hidden, the 5 x 5 result grid, the test
// selection, the break request flag and the event loop. The window program
// binds these to widgets; MemoryFields keeps them in memory for tests and
// for quorvel-batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

enum class Field {
  // Main window: the fifteen count boxes, then All Hauls, Mean and Var.
  CatchEdit1, CatchEdit2, CatchEdit3, CatchEdit4, CatchEdit5,
  CatchEdit6, CatchEdit7, CatchEdit8, CatchEdit9, CatchEdit10,
  CatchEdit11, CatchEdit12, CatchEdit13, CatchEdit14, CatchEdit15,
  AllHaulsEdit, MeanEntryBox, VarEntryBox,
  // Main window labels.
  TotalCaughtLabel, HaulsWithLabel, TrialsPerCellLabel, TestTypeLabel,
  Over200Label, CatchesExceedHaulsLabel,
  // Settings window boxes.
  EffectEdit1, EffectEdit2, EffectEdit3, EffectEdit4,
  HaulsEdit1, HaulsEdit2, HaulsEdit3, HaulsEdit4,
  NofTrialsEdit, CriterionEdit,
};
inline constexpr int FieldCount = static_cast<int>(Field::CriterionEdit) + 1;

// The count box for hauls that caught `catch_` animals (1 to 15).
constexpr Field CatchEdit(int catch_) { return static_cast<Field>(static_cast<int>(Field::CatchEdit1) + catch_ - 1); }
// The reduction box of grid column i (1 to 4).
constexpr Field EffectEdit(int i) { return static_cast<Field>(static_cast<int>(Field::EffectEdit1) + i - 1); }
// The trial-size box of grid row j (1 to 4).
constexpr Field HaulsEdit(int j) { return static_cast<Field>(static_cast<int>(Field::HaulsEdit1) + j - 1); }

// The control's name as the windows call it: "CatchEdit1", "Over200Label".
std::string_view FieldName(Field field);

// The two items of the test selection.
enum TestKindIndex : int { SETest = 0, LowerLimitTest = 1 };

inline constexpr int GridSize = 5;  // columns and rows, headings included

class Fields {
 public:
  virtual ~Fields() = default;

  // Text of a box or label. A masked box reads without its trailing blanks.
  virtual std::string Text(Field field) const = 0;
  // A write that changes a box's text runs that box's change handler, one
  // that leaves it as it was runs nothing; masked boxes keep the whole text.
  virtual void SetText(Field field, const std::string& text) = 0;

  virtual bool Visible(Field label) const = 0;
  virtual void SetVisible(Field label, bool visible) = 0;

  // Grid cells, addressed as (column, row); row 0 and column 0 are headings.
  virtual std::string Cell(int column, int row) const = 0;
  virtual void SetCell(int column, int row, const std::string& text) = 0;
  virtual void RepaintGrid() = 0;
  virtual void RepaintMain() = 0;

  // The item index of the settings window's test selection (0 or 1).
  // Selecting another item runs TestSelectorClick.
  virtual int TestIndex() const = 0;
  virtual void SetTestIndex(int index) = 0;

  // The Break button's Tag: 1 asks a run to stop after its current cell.
  virtual std::int32_t BreakFlag() const = 0;
  virtual void SetBreakFlag(std::int32_t flag) = 0;

  // Lets every pending event run and returns when none is left.
  virtual void ProcessEvents() = 0;

  // Hides the settings window, whether shown or not.
  virtual void HideSettings() = 0;
};

}  // namespace quorvel
