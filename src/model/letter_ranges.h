// SPDX-License-Identifier: GPL-3.0-or-later
// Which code points are letters (Unicode categories Lu, Ll, Lt, Lm, Lo), for
// the boxes that take letters of any script from the keyboard.
#pragma once

namespace quorvel {

// "a", "Ж", "ب" and "中" are letters; "5", "٣", "²", "_" and " " are not.
bool IsLetter(char32_t c);

}  // namespace quorvel
