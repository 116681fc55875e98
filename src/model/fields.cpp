// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fields.h"

#include <array>

namespace quorvel {

std::string_view FieldName(Field field) {
  // The names follow Field's declaration order one for one, and the array has FieldCount slots, so
  // a name added or moved here must match its enumerator's place.
  static constexpr std::array<std::string_view, FieldCount> names{
      "CatchEdit1", "CatchEdit2", "CatchEdit3", "CatchEdit4", "CatchEdit5",
      "CatchEdit6", "CatchEdit7", "CatchEdit8", "CatchEdit9", "CatchEdit10",
      "CatchEdit11", "CatchEdit12", "CatchEdit13", "CatchEdit14", "CatchEdit15",
      "AllHaulsEdit", "MeanEntryBox", "VarEntryBox",
      "TotalCaughtLabel", "HaulsWithLabel", "TrialsPerCellLabel", "TestTypeLabel",
      "Over200Label", "CatchesExceedHaulsLabel",
      "EffectEdit1", "EffectEdit2", "EffectEdit3", "EffectEdit4",
      "HaulsEdit1", "HaulsEdit2", "HaulsEdit3", "HaulsEdit4",
      "NofTrialsEdit", "CriterionEdit"};
  // Indexes by the enum's underlying value, so field must be one of Field's enumerators.
  return names[static_cast<int>(field)];
}

}  // namespace quorvel
