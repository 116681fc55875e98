// SPDX-License-Identifier: GPL-3.0-or-later
// Every box and label of the two windows, one row each: which window holds
// it, what kind of control it is, how many characters and which ones a user
// can type into it, the text it starts with and the text "Restore all
// settings" puts back. The windows, the headless fields, Restore,
// quorvel-batch's checks of its options and the fuzz alphabets all read
// this one table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/fields.h"

namespace quorvel {

enum class Window { Main, Settings };

enum class BoxKind {
  Plain,            // any text, no length limit: Mean, Var and the settings boxes
  MaskedCount,      // the count boxes and All Hauls
  MaskedCriterion,  // three positions, the criterion box
  Label,            // shown, never typed into
};

// Whether a key may put the character into a box.
using KeyRule = bool (*)(char32_t);

// The count boxes and All Hauls: "0" to "9" (no other script's digits), a
// blank, "+" or "-".
bool CountKey(char32_t c);
// The criterion box: a letter of any script, "0" to "9" or a blank (a
// position left empty, as in "1 2").
bool CriterionKey(char32_t c);
// A plain box takes every character; a label none.
constexpr bool AnyKey(char32_t) { return true; }
constexpr bool NoKey(char32_t) { return false; }

struct Box {
  Field field;
  Window window;
  BoxKind kind;
  std::optional<int> typingLimit;  // characters a user can type; none where typing has no limit
  KeyRule admits;
  std::string_view startText;                   // as the window is built
  std::optional<std::string_view> defaultText;  // put back by Restore; none where Restore leaves the box alone
  bool startsShown = true;                      // the two warning labels start hidden
};

inline constexpr int CountBoxLimit = 3;
inline constexpr int AllHaulsBoxLimit = 4;
inline constexpr int CriterionPositions = 3;

// The test the settings window selects at start and on Restore.
inline constexpr TestKind DefaultTest = TestKind::LowerLimit;

namespace box_rows {
constexpr Box Count(Field field, std::string_view text) {
  return {field, Window::Main, BoxKind::MaskedCount, CountBoxLimit, &CountKey, text, text};
}
constexpr Box Setting(Field field, std::string_view text) {
  return {field, Window::Settings, BoxKind::Plain, std::nullopt, &AnyKey, text, text};
}
constexpr Box MainLabel(Field field, std::string_view text, bool shown = true) {
  return {field, Window::Main, BoxKind::Label, std::nullopt, &NoKey, text, std::nullopt, shown};
}
}  // namespace box_rows

// Row i describes Field i.
inline constexpr std::array<Box, FieldCount> BoxTable{{
    box_rows::Count(Field::CatchEdit1, "10"),
    box_rows::Count(Field::CatchEdit2, "5"),
    box_rows::Count(Field::CatchEdit3, "2"),
    box_rows::Count(Field::CatchEdit4, "1"),
    box_rows::Count(Field::CatchEdit5, "2"),
    box_rows::Count(Field::CatchEdit6, "1"),
    box_rows::Count(Field::CatchEdit7, "0"),
    box_rows::Count(Field::CatchEdit8, "0"),
    box_rows::Count(Field::CatchEdit9, "0"),
    box_rows::Count(Field::CatchEdit10, "0"),
    box_rows::Count(Field::CatchEdit11, "0"),
    box_rows::Count(Field::CatchEdit12, "0"),
    box_rows::Count(Field::CatchEdit13, "0"),
    box_rows::Count(Field::CatchEdit14, "0"),
    box_rows::Count(Field::CatchEdit15, "0"),
    {Field::AllHaulsEdit, Window::Main, BoxKind::MaskedCount, AllHaulsBoxLimit, &CountKey, "62", "62"},
    {Field::MeanEntryBox, Window::Main, BoxKind::Plain, std::nullopt, &AnyKey, "", std::nullopt},
    {Field::VarEntryBox, Window::Main, BoxKind::Plain, std::nullopt, &AnyKey, "", std::nullopt},
    box_rows::MainLabel(Field::TotalCaughtLabel, "Total caught = "),
    box_rows::MainLabel(Field::HaulsWithLabel, "Hauls with bycatch = "),
    box_rows::MainLabel(Field::TrialsPerCellLabel, "Trials run for each cell = "),
    box_rows::MainLabel(Field::TestTypeLabel, "test level"),
    box_rows::MainLabel(Field::Over200Label,
                        "   Hauls with catches can't exceed 200. Scale down your data . . .    ", false),
    box_rows::MainLabel(Field::CatchesExceedHaulsLabel, "  CATCHES WITH HAULS > ALL HAULS!    ", false),
    box_rows::Setting(Field::EffectEdit1, "30"),
    box_rows::Setting(Field::EffectEdit2, "50"),
    box_rows::Setting(Field::EffectEdit3, "70"),
    box_rows::Setting(Field::EffectEdit4, "90"),
    box_rows::Setting(Field::HaulsEdit1, "60"),
    box_rows::Setting(Field::HaulsEdit2, "120"),
    box_rows::Setting(Field::HaulsEdit3, "240"),
    box_rows::Setting(Field::HaulsEdit4, "480"),
    box_rows::Setting(Field::NofTrialsEdit, "500"),
    {Field::CriterionEdit, Window::Settings, BoxKind::MaskedCriterion, CriterionPositions, &CriterionKey, "50", "50"},
}};

constexpr const Box& BoxOf(Field field) { return BoxTable[static_cast<int>(field)]; }

// Boxes that take only their mask's characters from the keyboard and read
// without trailing blanks: the count boxes, All Hauls and the criterion.
constexpr bool IsMaskedBox(Field field) {
  return BoxOf(field).kind == BoxKind::MaskedCount || BoxOf(field).kind == BoxKind::MaskedCriterion;
}

// Whether a user can type `text` (UTF-8) into the box: at most its typing
// limit in characters, each one its keys admit. A count box takes "10",
// " 5", "+-5" and "", not "1000", "٣" or "1.5"; the criterion box "50",
// "1 2", "abc" and "日本", not "1.5" or "1234".
bool TypeableText(Field field, std::string_view text);

// The box or label in the words the windows label it, for messages that name
// a field by its name: "the count box for 3 animals", "the All Hauls box",
// "the reduction box of the 2nd column", "the number of trials box".
std::string BoxLabel(Field field);

}  // namespace quorvel
