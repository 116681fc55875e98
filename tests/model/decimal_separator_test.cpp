// SPDX-License-Identifier: GPL-3.0-or-later
// The displays with a decimal separator of more than one byte: the Arabic
// "٫" (U+066B) is two bytes in UTF-8, yet one character on the screen, so
// the boxes and cells must be as many characters wide as with ".".
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "model/headless_program.h"
#include "stats/number_texts.h"

namespace quorvel {
namespace {

const std::string kArabicSeparator = "\xD9\xAB";

// Whether the bytes are well-formed UTF-8: every lead byte followed by its
// continuation bytes, no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t code = 0;
    if (byte < 0x80) {
      ++pos;
      continue;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3, code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, code = byte & 0x07;
    } else {
      return false;
    }
    if (pos + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[pos + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    pos += length;
  }
  return true;
}

std::string WithPoint(std::string text) {
  for (std::size_t at; (at = text.find(kArabicSeparator)) != std::string::npos;) text.replace(at, kArabicSeparator.size(), ".");
  return text;
}

// A program without windows that writes numbers with the given separator.
struct Program {
  explicit Program(const std::string& separator) : headless(NumberFormat{separator}) {}
  HeadlessProgram headless;
  MemoryFields& fields = headless.fields;
  Model& model = headless.model;
};

TEST(TwoByteSeparator, IsUtf8TellsCutCharactersFromWholeOnes) {
  EXPECT_TRUE(IsUtf8("0\xD9\xAB" "7419"));
  EXPECT_FALSE(IsUtf8("-6566\xD9"));
  EXPECT_FALSE(IsUtf8("\xAB" "5"));
  EXPECT_FALSE(IsUtf8("\xC0\xAE"));  // an overlong "."
}

TEST(TwoByteSeparator, DefaultDataBoxesShowSixCharacters) {
  Program program(kArabicSeparator);
  program.model.SetUpGrid();
  const std::string mean = program.fields.Text(Field::MeanEntryBox);
  const std::string variance = program.fields.Text(Field::VarEntryBox);
  EXPECT_EQ(mean, "0\xD9\xAB" "7419");
  EXPECT_EQ(variance, "1\xD9\xAB" "8995");
  EXPECT_EQ(CharacterCount(mean), 6u);
  EXPECT_EQ(CharacterCount(variance), 6u);
}

TEST(TwoByteSeparator, CutNeverSplitsTheSeparator) {
  // 200 hauls with one animal among 3: a mean of 66.67 and a variance of
  // -6566.67, whose sixth character is the separator.
  struct Case {
    const char* name;
    Field box;
    const char* shown;
  };
  const Case cases[] = {
      {"mean", Field::MeanEntryBox, "66\xD9\xAB" "666"},
      {"variance", Field::VarEntryBox, "-6566\xD9\xAB"},
  };
  Program program(kArabicSeparator);
  program.model.SetUpGrid();
  program.fields.SetText(Field::CatchEdit1, "200");
  for (int catch_ = 2; catch_ <= MaxCatch; ++catch_) program.fields.SetText(CatchEdit(catch_), "0");
  program.fields.SetText(Field::AllHaulsEdit, "3");
  program.model.PriorsArrayWorks();
  for (const Case& c : cases) {
    const std::string text = program.fields.Text(c.box);
    EXPECT_TRUE(IsUtf8(text)) << c.name;
    EXPECT_EQ(text, c.shown) << c.name;
  }
}

TEST(TwoByteSeparator, ARunsCellsAreAsWideAsWithAFullStop) {
  Program point(".");
  Program arabic(kArabicSeparator);
  for (Program* program : {&point, &arabic}) {
    program->model.SetUpGrid();
    program->model.RunTrialButtonClick();
  }
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) {
      const std::string withPoint = point.fields.Cell(column, row);
      const std::string withArabic = arabic.fields.Cell(column, row);
      SCOPED_TRACE("cell (" + std::to_string(column) + ", " + std::to_string(row) + ") \"" + withArabic + "\"");
      EXPECT_TRUE(IsUtf8(withArabic));
      EXPECT_EQ(CharacterCount(withArabic), withPoint.size());
      EXPECT_EQ(WithPoint(withArabic), withPoint);
      if (row > 0 && column > 0) {
        EXPECT_NE(withArabic.find(kArabicSeparator), std::string::npos);
      }
    }
  }
}

}  // namespace
}  // namespace quorvel
