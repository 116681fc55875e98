// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/memory_fields.h"

#include "model/boxes.h"
#include "model/model.h"

namespace quorvel {

// Each BoxTable entry sets its field's text and visibility, indexed by the field's number. Fields
// without an entry keep an empty text and stay hidden.
MemoryFields::MemoryFields() : testIndex_(DefaultTestIndex) {
  for (const Box& box : BoxTable) {
    texts_[static_cast<int>(box.field)] = box.startText;
    visible_[static_cast<int>(box.field)] = box.startsShown;
  }
}

std::string MemoryFields::Text(Field field) const {
  std::string text = texts_[static_cast<int>(field)];
  // Masked boxes lose their trailing blanks only when read; SetText stores the whole text.
  if (IsMaskedBox(field)) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return text;
}

void MemoryFields::SetText(Field field, const std::string& text) {
  std::string& held = texts_[static_cast<int>(field)];
  // A write of the same text changes nothing and runs no change handler, as the toolkit fires only
  // on a change.
  if (held == text) return;
  held = text;
  // Before Bind there is no model, so the write only stores the text.
  if (model_) model_->FieldChanged(field);
}

bool MemoryFields::Visible(Field label) const { return visible_[static_cast<int>(label)]; }

void MemoryFields::SetVisible(Field label, bool visible) { visible_[static_cast<int>(label)] = visible; }

std::string MemoryFields::Cell(int column, int row) const { return cells_[row][column]; }

void MemoryFields::SetCell(int column, int row, const std::string& text) { cells_[row][column] = text; }

void MemoryFields::SetTestIndex(int index) {
  // Selecting the test already shown runs no TestSelectorClick.
  if (testIndex_ == index) return;
  testIndex_ = index;
  if (model_) model_->TestSelectorClick();
}

void MemoryFields::ProcessEvents() {
  // The count is raised before the hook runs, so a hook sees its own call counted.
  ++processEventsCalls;
  if (onProcessEvents) onProcessEvents();
}

}  // namespace quorvel
