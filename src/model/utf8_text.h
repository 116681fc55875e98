// SPDX-License-Identifier: GPL-3.0-or-later
// Texts are UTF-8 throughout; a box's typing limit and a cell's padding count
// characters, not bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The code points of a UTF-8 text; none for a text that is not valid UTF-8
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// One code point (not a surrogate, at most U+10FFFF) in UTF-8: U'\u0663' gives "\xD9\xA3".
std::string Utf8Of(char32_t c);

// Characters in a valid UTF-8 text: "17.0" has 4, "17٫0" 4 as well.
std::size_t CharacterCount(std::string_view text);

}  // namespace quorvel
