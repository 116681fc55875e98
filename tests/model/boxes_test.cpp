// SPDX-License-Identifier: GPL-3.0-or-later
// The box table: what a user can type into each box, the texts the boxes
// start with and return to, and the rows the program fills from it.
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/boxes.h"
#include "model/letter_ranges.h"
#include "model_fixture.h"

namespace quorvel::test {
namespace {

// Label boxes are skipped. Every other box's startText, and its defaultText where one exists, must
// pass TypeableText for that box's own field. So no box starts with, or returns to, text its
// keyboard rules would turn away.
TEST(BoxTable, EveryDefaultAndStartTextIsOneItsBoxTakesFromTheKeyboard) {
  for (const Box& box : BoxTable) {
    if (box.kind == BoxKind::Label) continue;
    EXPECT_TRUE(TypeableText(box.field, box.startText)) << FieldName(box.field);
    if (box.defaultText) {
      EXPECT_TRUE(TypeableText(box.field, *box.defaultText)) << FieldName(box.field);
    }
  }
}

TEST(BoxTable, MaskedBoxesAreTheCountBoxesAllHaulsAndTheCriterion) {
  for (const Box& box : BoxTable) {
    // The test relies on the order of Field: every field up to and including AllHaulsEdit counts
    // as masked, and so does CriterionEdit. A masked box must be reported by IsMaskedBox and carry
    // a typingLimit; every other box must have neither.
    const bool masked = box.field <= Field::AllHaulsEdit || box.field == Field::CriterionEdit;
    EXPECT_EQ(IsMaskedBox(box.field), masked) << FieldName(box.field);
    EXPECT_EQ(box.typingLimit.has_value(), masked) << FieldName(box.field);
  }
}

// One case: name becomes the test's suffix, box is the field typed into, text holds the UTF-8
// bytes typed, and typeable is the result TypeableText must give.
struct TypedText {
  const char* name;
  Field box;
  std::string text;
  bool typeable;
};

class TypeableTexts : public ::testing::TestWithParam<TypedText> {};

TEST_P(TypeableTexts, FollowTheBoxsKeysAndLimit) {
  EXPECT_EQ(TypeableText(GetParam().box, GetParam().text), GetParam().typeable);
}

INSTANTIATE_TEST_SUITE_P(
    BoxTable, TypeableTexts,
    ::testing::Values(
        TypedText{"CountDigits", Field::CatchEdit1, "10", true},
        TypedText{"CountBlanksAndSigns", Field::CatchEdit2, "+-5", true},
        TypedText{"CountLeadingBlank", Field::CatchEdit3, " 5", true},
        TypedText{"CountEmpty", Field::CatchEdit4, "", true},
        TypedText{"CountFourCharacters", Field::CatchEdit5, "1000", false},
        TypedText{"CountArabicIndicDigit", Field::CatchEdit6, "\u0663", false},
        TypedText{"CountFullWidthDigit", Field::CatchEdit7, "\uFF15", false},
        TypedText{"CountDecimalPoint", Field::CatchEdit8, "1.5", false},
        TypedText{"CountTab", Field::CatchEdit9, "\t5", false},
        TypedText{"CountLetter", Field::CatchEdit15, "5a", false},
        TypedText{"AllHaulsFourDigits", Field::AllHaulsEdit, "1000", true},
        TypedText{"AllHaulsFiveDigits", Field::AllHaulsEdit, "10000", false},
        TypedText{"AllHaulsArabicIndicDigit", Field::AllHaulsEdit, "6\u0662", false},
        TypedText{"CriterionDigits", Field::CriterionEdit, "50", true},
        TypedText{"CriterionEmptyMiddlePosition", Field::CriterionEdit, "1 2", true},
        TypedText{"CriterionLeadingBlank", Field::CriterionEdit, " 5", true},
        TypedText{"CriterionLatinLetters", Field::CriterionEdit, "abc", true},
        TypedText{"CriterionCyrillicAndHan", Field::CriterionEdit, "\u0416\u65E5\u672C", true},
        TypedText{"CriterionArabicLetter", Field::CriterionEdit, "\u0628", true},
        TypedText{"CriterionFourPositions", Field::CriterionEdit, "1234", false},
        TypedText{"CriterionThreeLettersOfTwoBytes", Field::CriterionEdit, "\u0416\u0416\u0416", true},
        TypedText{"CriterionArabicIndicDigit", Field::CriterionEdit, "\u0663", false},
        TypedText{"CriterionSuperscriptTwo", Field::CriterionEdit, "\u00B2", false},
        TypedText{"CriterionSign", Field::CriterionEdit, "-5", false},
        TypedText{"CriterionDecimalPoint", Field::CriterionEdit, "1.5", false},
        TypedText{"CriterionNotUtf8", Field::CriterionEdit, "\xC3", false},
        TypedText{"CriterionOverlongSlash", Field::CriterionEdit, "\xC0\xAF", false},
        TypedText{"MeanAnything", Field::MeanEntryBox, "\t0,5 e\u0663", true},
        TypedText{"EffectLongText", Field::EffectEdit1, "12345678901234567890", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sampled labels show the singular "animal" only for a count of 1, and English ordinals 1st to
// 4th for the reduction and hauls boxes.
TEST(BoxTable, LabelsNameEachBoxAsTheWindowsShowIt) {
  const std::pair<Field, std::string> expected[] = {
      {Field::CatchEdit1, "the count box for 1 animal"},
      {Field::CatchEdit3, "the count box for 3 animals"},
      {Field::CatchEdit15, "the count box for 15 animals"},
      {Field::AllHaulsEdit, "the All Hauls box"},
      {Field::MeanEntryBox, "the Mean box"},
      {Field::VarEntryBox, "the Var box"},
      {Field::EffectEdit1, "the reduction box of the 1st column"},
      {Field::EffectEdit2, "the reduction box of the 2nd column"},
      {Field::EffectEdit3, "the reduction box of the 3rd column"},
      {Field::EffectEdit4, "the reduction box of the 4th column"},
      {Field::HaulsEdit1, "the number of hauls box of the 1st row"},
      {Field::HaulsEdit4, "the number of hauls box of the 4th row"},
      {Field::NofTrialsEdit, "the number of trials box"},
      {Field::CriterionEdit, "the criterion box of the SE test"},
  };
  for (const auto& [field, label] : expected) EXPECT_EQ(BoxLabel(field), label) << FieldName(field);

  // No two fields share a label, and none falls back to its bare name.
  std::set<std::string> labels;
  // insert(...).second is false when a label is already in the set, so a shared label is reported
  // at the later of the two fields that produce it.
  for (const Box& box : BoxTable) {
    const std::string label = BoxLabel(box.field);
    EXPECT_TRUE(label.starts_with("the ")) << FieldName(box.field) << ": " << label;
    EXPECT_TRUE(labels.insert(label).second) << FieldName(box.field) << ": " << label;
  }
}

// The letters include Cyrillic, Arabic, Hebrew, Han, Hiragana and U+20000 above the Basic
// Multilingual Plane. The non-letters cover ASCII, Arabic-Indic and full-width digits, a
// superscript, a Roman numeral, an emoji, U+FEFF, NUL and U+10FFFF.
TEST(Letters, AreTheLettersOfEveryScriptAndNothingElse) {
  for (char32_t letter : {U'a', U'Z', U'\u00E9', U'\u0416', U'\u0628', U'\u05D0', U'\u65E5', U'\u3042', U'\U00020000'}) {
    EXPECT_TRUE(IsLetter(letter)) << static_cast<unsigned>(letter);
  }
  for (char32_t other : {U'0', U'9', U' ', U'_', U'.', U'\u00B2', U'\u0663', U'\uFF15', U'\u2160', U'\U0001F600',
                         U'\uFEFF', U'\0', U'\U0010FFFF'}) {
    EXPECT_FALSE(IsLetter(other)) << static_cast<unsigned>(other);
  }
}

// A fresh program's fields must hold each box's startText. Visibility is compared with startsShown
// only for Label boxes, and the chosen test must start at DefaultTest.
TEST_F(FreshProgram, MemoryFieldsStartFromTheTable) {
  for (const Box& box : BoxTable) {
    EXPECT_EQ(fields.Text(box.field), box.startText) << FieldName(box.field);
    if (box.kind == BoxKind::Label) {
      EXPECT_EQ(fields.Visible(box.field), box.startsShown) << FieldName(box.field);
    }
  }
  EXPECT_EQ(fields.TestIndex(), DefaultTest);
}

// "7" is typed into every box that has a defaultText. RestoreBtnClick must then bring each of them
// back to that default; boxes without a default are not checked.
TEST_F(FreshProgram, RestorePutsBackEveryBoxThatHasADefault) {
  Start();
  for (const Box& box : BoxTable) {
    if (box.defaultText) Type(box.field, "7");
  }
  model.RestoreBtnClick();
  for (const Box& box : BoxTable) {
    if (box.defaultText) {
      EXPECT_EQ(Text(box.field), *box.defaultText) << FieldName(box.field);
    }
  }
  ExpectDefaultDataDisplays();
}

}  // namespace
}  // namespace quorvel::test
