// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/utf8_text.h"

namespace quorvel {

namespace {
// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // below it the sequence is an overlong form
    // The lead byte's high bits give the length and its low bits the first payload bits; a lone
    // continuation byte, or a lead of F8 or above, matches no case.
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    // A sequence cut off by the text's end fails here, before any byte past the end is read.
    if (text.size() - at < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      if (!IsContinuation(byte)) return std::nullopt;
      code = (code << 6) | (byte & 0x3F);
    }
    // Overlong forms decode below their length's minimum (C0 80 gives 0, under 0x80); F4 90 80 80
    // and leads F5 to F7 give more than 0x10FFFF; ED A0 80 gives 0xD800, a surrogate.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    decoded.push_back(code);
    at += length;
  }
  return decoded;
}

// Payload bits go six to each continuation byte and the rest under the lead's length marker:
// U+0663 splits into 0x19 and 0x23, giving D9 A3.
std::string Utf8Of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// Counts the bytes that are not continuations, which is one per code point only when the text is
// valid: 17٫0 is five bytes but 4 characters.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) {
    if (!IsContinuation(static_cast<unsigned char>(byte))) ++count;
  }
  return count;
}

}  // namespace quorvel
