// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/boxes.h"

#include <algorithm>

#include "model/letter_ranges.h"
#include "model/utf8_text.h"

namespace quorvel {

namespace {
constexpr bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

constexpr bool RowsFollowTheFields() {
  for (int i = 0; i < FieldCount; ++i) {
    if (static_cast<int>(BoxTable[i].field) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheFields(), "row i of the box table describes Field i");
}  // namespace

bool CountKey(char32_t c) { return IsAsciiDigit(c) || c == U' ' || c == U'+' || c == U'-'; }

bool CriterionKey(char32_t c) { return IsAsciiDigit(c) || c == U' ' || IsLetter(c); }

bool TypeableText(Field field, std::string_view text) {
  const Box& box = BoxOf(field);
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return false;
  if (box.typingLimit && characters->size() > static_cast<std::size_t>(*box.typingLimit)) return false;
  return std::all_of(characters->begin(), characters->end(), box.admits);
}

}  // namespace quorvel
