// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/masked_input.h"

#include <algorithm>

namespace quorvel::batch {

namespace {
// Blanks and signs are typeable beside digits, so " 5" and "+-5" fit the mask though neither is a
// plain number.
bool IsNumberMaskCharacter(QChar c) { return c.isDigit() || c == u' ' || c == u'+' || c == u'-'; }
bool IsLetterOrDigit(QChar c) { return c.isLetter() || c.isDigit(); }

template <class Accepts>
bool Fits(const QString& text, int length, Accepts accepts) {
  // Length is counted in QChar units, and the empty text fits every box, since all_of holds on an
  // empty range.
  return text.size() <= length && std::all_of(text.begin(), text.end(), accepts);
}
}  // namespace

bool CountBoxAccepts(const QString& text) { return Fits(text, CountBoxLength, IsNumberMaskCharacter); }

bool AllHaulsBoxAccepts(const QString& text) { return Fits(text, AllHaulsBoxLength, IsNumberMaskCharacter); }

bool CriterionBoxAccepts(const QString& text) { return Fits(text, CriterionBoxLength, IsLetterOrDigit); }

}  // namespace quorvel::batch
