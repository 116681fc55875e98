// SPDX-License-Identifier: GPL-3.0-or-later
// The model's letter table against Qt's own letter test, code point by code
// point: the criterion box takes the same letters from a command line as a
// Qt keyboard would give it.
#include <gtest/gtest.h>

#include <QChar>

#include "model/boxes.h"
#include "model/letter_ranges.h"

namespace quorvel {
namespace {

TEST(LetterTable, AgreesWithQtOnEveryCodePoint) {
  int disagreements = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (IsLetter(c) != QChar::isLetter(c)) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << (IsLetter(c) ? " only in the table" : " only in Qt");
      if (++disagreements == 10) break;
    }
  }
}

// The count boxes take "0" to "9" only, where Qt's digit test takes every script's.
TEST(LetterTable, CountKeysAreTheAsciiDigitsAmongQtsDigits) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (QChar::isDigit(c)) {
      EXPECT_EQ(CountKey(c), c >= U'0' && c <= U'9') << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
}  // namespace quorvel
