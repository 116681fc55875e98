// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a masked box takes from the keyboard. A program write may put
// any text into such a box, but a user can only type these.
#pragma once

#include <QString>

namespace quorvel::batch {

inline constexpr int CountBoxLength = 3;
inline constexpr int AllHaulsBoxLength = 4;
inline constexpr int CriterionBoxLength = 3;

// Up to 3 characters, each a digit, a blank, "+" or "-": "10", " 5", "+-5", "".
bool CountBoxAccepts(const QString& text);
// The same characters, up to 4: "62", "1000".
bool AllHaulsBoxAccepts(const QString& text);
// Up to 3 letters or digits: "50", "abc", "".
bool CriterionBoxAccepts(const QString& text);

}  // namespace quorvel::batch
