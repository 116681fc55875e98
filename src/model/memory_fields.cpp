// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/memory_fields.h"

#include "model/defaults.h"
#include "model/model.h"
#include "model/texts.h"
#include "stats/number_texts.h"

namespace quorvel {

MemoryFields::MemoryFields() : test_(defaults::TestIndex) {
  for (int k = 1; k <= 15; ++k) texts_[static_cast<int>(CatchEdit(k))] = IntText(defaults::Counts[k - 1]);
  texts_[static_cast<int>(Field::AllHaulsEdit)] = IntText(defaults::AllHauls);
  for (int i = 1; i <= 4; ++i) {
    texts_[static_cast<int>(EffectEdit(i))] = IntText(defaults::Effects[i - 1]);
    texts_[static_cast<int>(HaulsEdit(i))] = IntText(defaults::TrialHauls[i - 1]);
  }
  texts_[static_cast<int>(Field::NofTrialsEdit)] = IntText(defaults::TrialsPerCell);
  texts_[static_cast<int>(Field::CriterionEdit)] = IntText(defaults::Criterion);
  for (const auto& [field, text] : texts::StartLabels) texts_[static_cast<int>(field)] = text;
  visible_.fill(true);
  visible_[static_cast<int>(Field::Over200Label)] = false;
  visible_[static_cast<int>(Field::CatchesExceedHaulsLabel)] = false;
}

std::string MemoryFields::Text(Field field) const {
  std::string text = texts_[static_cast<int>(field)];
  if (IsMaskedBox(field)) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return text;
}

void MemoryFields::SetText(Field field, const std::string& text) {
  std::string& held = texts_[static_cast<int>(field)];
  if (held == text) return;
  held = text;
  if (model_) model_->FieldChanged(field);
}

bool MemoryFields::Visible(Field label) const { return visible_[static_cast<int>(label)]; }

void MemoryFields::SetVisible(Field label, bool visible) { visible_[static_cast<int>(label)] = visible; }

std::string MemoryFields::Cell(int column, int row) const { return cells_[row][column]; }

void MemoryFields::SetCell(int column, int row, const std::string& text) { cells_[row][column] = text; }

void MemoryFields::SetTestIndex(TestKind test) {
  if (test_ == test) return;
  test_ = test;
  if (model_) model_->TestSelectorClick();
}

void MemoryFields::ProcessEvents() {
  ++processEventsCalls;
  if (onProcessEvents) onProcessEvents();
}

}  // namespace quorvel
