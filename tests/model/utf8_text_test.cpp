// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 in and out, and the character counts that limits and padding use.
#include <string>

#include <gtest/gtest.h>

#include "model/utf8_text.h"

namespace quorvel {
namespace {

// These are the null character, the edges of the one-, two-, three- and four-byte forms, and the
// largest code point. Each must encode, decode back to the same single character, and count as
// one.
TEST(Utf8Text, EveryLengthOfSequenceRoundTrips) {
  for (char32_t c : {U'\0', U'5', U'\u007F', U'\u0080', U'\u0663', U'\u07FF', U'\u0800', U'\uFEFF', U'\uFFFF',
                     U'\U00010000', U'\U0010FFFF'}) {
    const std::string text = Utf8Of(c);
    EXPECT_EQ(DecodeUtf8(text), std::u32string(1, c)) << static_cast<unsigned>(c);
    EXPECT_EQ(CharacterCount(text), 1u) << static_cast<unsigned>(c);
  }
  EXPECT_EQ(Utf8Of(U'\u0663'), "\xD9\xA3");
  // The count is in code points, not bytes, so the multi-byte U+066B counts once and the total is
  // 4.
  EXPECT_EQ(CharacterCount("17\u066B0"), 4u);
}

// Each malformed sequence must make DecodeUtf8 give nullopt, never a partial text.
TEST(Utf8Text, BrokenSequencesAreNoText) {
  for (const char* text : {"\x80", "\xC3", "a\xE2\x82", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                           "\xF8\x88\x80\x80\x80", "\xFF"}) {
    EXPECT_EQ(DecodeUtf8(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace quorvel
