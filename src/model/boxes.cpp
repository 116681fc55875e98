// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/boxes.h"

#include <algorithm>
#include <string>

#include "model/letter_ranges.h"
#include "model/utf8_text.h"

namespace quorvel {

namespace {
// Only ASCII digits count, so digits of other scripts are refused in count and criterion boxes.
constexpr bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// "1st", "2nd", "3rd", "4th": how the settings window names its columns and rows.
std::string Ordinal(int n) {
  // n of 1, 2 and 3 take "st", "nd" and "rd"; every other n, 11 included, takes "th".
  static constexpr std::string_view Suffixes[] = {"th", "st", "nd", "rd"};
  return std::to_string(n) + std::string(Suffixes[n >= 1 && n <= 3 ? n : 0]);
}

// Checked at compile time, so a box table reordered without the Field enum fails to build.
constexpr bool RowsFollowTheFields() {
  for (int i = 0; i < FieldCount; ++i) {
    if (static_cast<int>(BoxTable[i].field) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheFields(), "row i of the box table describes Field i");
}  // namespace

// A count box admits digits, spaces and the two signs, nothing else.
bool CountKey(char32_t c) { return IsAsciiDigit(c) || c == U' ' || c == U'+' || c == U'-'; }

// A criterion box admits digits, spaces and whatever IsLetter accepts.
bool CriterionKey(char32_t c) { return IsAsciiDigit(c) || c == U' ' || IsLetter(c); }

// Text that is not valid UTF-8 is refused outright.
bool TypeableText(Field field, std::string_view text) {
  const Box& box = BoxOf(field);
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return false;
  // The limit counts code points, not bytes, so "ü" uses one place though it is two bytes. An
  // empty text passes, since all_of holds on no characters.
  if (box.typingLimit && characters->size() > static_cast<std::size_t>(*box.typingLimit)) return false;
  return std::all_of(characters->begin(), characters->end(), box.admits);
}

std::string BoxLabel(Field field) {
  const int index = static_cast<int>(field);
  // This relies on the count boxes coming first in Field's order, as one run from CatchEdit1 to
  // CatchEdit15; CatchEdit3 gives "the count box for 3 animals", and CatchEdit1 the singular.
  if (field <= Field::CatchEdit15) {
    const int animals = index - static_cast<int>(Field::CatchEdit1) + 1;
    return "the count box for " + std::to_string(animals) + (animals == 1 ? " animal" : " animals");
  }
  // EffectEdit2 gives "the reduction box of the 2nd column"; the hauls boxes below name rows the
  // same way.
  if (field >= Field::EffectEdit1 && field <= Field::EffectEdit4)
    return "the reduction box of the " + Ordinal(index - static_cast<int>(Field::EffectEdit1) + 1) + " column";
  if (field >= Field::HaulsEdit1 && field <= Field::HaulsEdit4)
    return "the number of hauls box of the " + Ordinal(index - static_cast<int>(Field::HaulsEdit1) + 1) + " row";
  switch (field) {
    case Field::AllHaulsEdit: return "the All Hauls box";
    case Field::MeanEntryBox: return "the Mean box";
    case Field::VarEntryBox: return "the Var box";
    case Field::TotalCaughtLabel: return "the total caught";
    case Field::HaulsWithLabel: return "the hauls with catches";
    case Field::TrialsPerCellLabel: return "the trials run for each cell";
    case Field::TestTypeLabel: return "the test's description";
    case Field::Over200Label: return "the warning that hauls with catches can't exceed 200";
    case Field::CatchesExceedHaulsLabel: return "the warning that catches exceed all hauls";
    case Field::NofTrialsEdit: return "the number of trials box";
    case Field::CriterionEdit: return "the criterion box of the SE test";
    // Any field not named above falls back to its FieldName.
    default: return std::string(FieldName(field));  // every field is named above
  }
}

}  // namespace quorvel
