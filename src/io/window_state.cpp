// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/window_state.h"

#include <utility>

namespace quorvel::io {

// Reads each field's shown text as it is; the error list is taken by value and moved in.
WindowState ReadWindowState(const Fields& fields, std::vector<std::string> errors) {
  WindowState state;
  state.grid = GridTextsOf(fields);
  // Catch box k, for k from 1 to MaxCatch, goes to counts[k - 1].
  for (int k = 1; k <= MaxCatch; ++k) state.counts[k - 1] = fields.Text(CatchEdit(k));
  state.allHauls = fields.Text(Field::AllHaulsEdit);
  state.mean = fields.Text(Field::MeanEntryBox);
  state.variance = fields.Text(Field::VarEntryBox);
  state.totalCaught = fields.Text(Field::TotalCaughtLabel);
  state.haulsWithCatches = fields.Text(Field::HaulsWithLabel);
  state.trialsLabel = fields.Text(Field::TrialsPerCellLabel);
  state.testLabel = fields.Text(Field::TestTypeLabel);
  // Each warning's visibility is kept apart from its text, so the state records whether it was
  // shown and not only what it says.
  state.over200Warning = fields.Visible(Field::Over200Label);
  state.over200Text = fields.Text(Field::Over200Label);
  state.catchesExceedHaulsWarning = fields.Visible(Field::CatchesExceedHaulsLabel);
  state.catchesExceedHaulsText = fields.Text(Field::CatchesExceedHaulsLabel);
  state.errors = std::move(errors);
  return state;
}

}  // namespace quorvel::io
