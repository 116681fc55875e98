// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/study_boxes.h"

#include <QChar>

namespace quorvel::files {

namespace {

// This takes every Field from TotalCaughtLabel through CatchesExceedHaulsLabel as a label. A label
// outside that run would be listed among the boxes.
bool IsLabel(Field field) { return field >= Field::TotalCaughtLabel && field <= Field::CatchesExceedHaulsLabel; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

const std::vector<Field>& StudyBoxes() {
  static const std::vector<Field> boxes = [] {
    std::vector<Field> list;
    for (int i = 0; i < FieldCount; ++i)
      if (!IsLabel(static_cast<Field>(i))) list.push_back(static_cast<Field>(i));
    return list;
  }();
  return boxes;
}

// The criterion edit takes any letter QChar knows, the ASCII digits 0 to 9, and space. The masked
// boxes take digits, space, plus and minus. Every other box takes any character.
bool BoxAdmits(Field box, char32_t c) {
  if (box == Field::CriterionEdit) return QChar::isLetter(c) || IsDigit(c) || c == U' ';
  if (IsMaskedBox(box)) return IsDigit(c) || c == U' ' || c == U'+' || c == U'-';
  return true;
}

}  // namespace quorvel::files
