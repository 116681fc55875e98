// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user drives it: each input decodes into a sequence of
// actions on the headless fields, some of them run between two cells of a
// run, and the model's promises are checked after every one.
#include <cstdint>
#include <string_view>
#include <exception>
#include <string>
#include <vector>

#include "checks/byte_reader.h"
#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "checks/model_checks.h"
#include "model/boxes.h"
#include "model/headless_program.h"
#include "model/utf8_text.h"
#include "stats/messages.h"

namespace quorvel::fuzz {

namespace {

// Keys a masked box takes, as the box table says: the printable ASCII
// characters and a few of other scripts (letters, digits, a superscript, a
// decimal separator) that its rule admits, each a UTF-8 text.
std::vector<std::string> KeysOf(Field box) {
  std::u32string candidates = U"\u00E9\u0416\u0628\u65E5\u0663\uFF15\u00B2\u066B";
  for (char32_t c = U' '; c <= U'~'; ++c) candidates += c;
  std::vector<std::string> keys;
  for (char32_t c : candidates) {
    if (BoxOf(box).admits(c)) keys.push_back(Utf8Of(c));
  }
  return keys;
}

const std::vector<std::string> CountKeys = KeysOf(Field::CatchEdit1);
const std::vector<std::string> AllHaulsKeys = KeysOf(Field::AllHaulsEdit);
const std::vector<std::string> CriterionKeys = KeysOf(Field::CriterionEdit);
constexpr std::string_view NumberKeys = "0123456789.,eE+- $";

std::size_t TypingLimit(Field box) { return static_cast<std::size_t>(*BoxOf(box).typingLimit); }

// A run stays cheap however the settings were typed: a few trials of small
// groups. The largest trial size is kept, as it makes the run overflow.
constexpr std::int32_t MostTrials = 3;
constexpr std::int32_t MostTrialHauls = 40;
// Runs nested in runs nested in runs are enough to meet re-entry.
constexpr int DeepestNesting = 3;

enum class Action {
  TypeCount, TypeAllHauls, TypeCriterion, TypeSetting, PasteSetting, TypeMeanOrVar,
  ProgramWrite, PickTest, Restore, Activate, LeaveBox, RunFromHauls, RunFromMeanVar,
  Break, CloseSettings, Count
};

class Session {
 public:
  Session(ByteReader& input, NumberFormat format) : input_(input), program_(std::move(format)) {
    // The mean and variance boxes take the user's separator, whatever its bytes.
    for (char key : NumberKeys) meanKeys_.emplace_back(1, key);
    meanKeys_.push_back(model_.format.decimalSeparator);
    fields_.onProcessEvents = [this] { BetweenCells(); };
  }

  void Play() {
    Perform([this] { model_.SetUpGrid(); }, true, "first activation");
    while (!input_.Empty()) PerformNext();
  }

 private:
  // An event that arrives while a run waits between two cells.
  void BetweenCells() {
    if (depth_ >= DeepestNesting || input_.Empty()) return;
    if (input_.Below(4) != 0) return;
    ++depth_;
    PerformNext();
    --depth_;
  }

  void PerformNext() {
    const auto action = static_cast<Action>(input_.Below(static_cast<int>(Action::Count)));
    switch (action) {
      case Action::TypeCount: {
        const Field box = CatchEdit(1 + input_.Below(MaxCatch));
        const std::string text = input_.TextOfCharacters(CountKeys, TypingLimit(box));
        const bool leave = input_.Below(2) == 1;
        Perform([&] { TypeAndMaybeLeave(box, text, leave); }, leave, "count box " + std::string(FieldName(box)));
        break;
      }
      case Action::TypeAllHauls: {
        const std::string text = input_.TextOfCharacters(AllHaulsKeys, TypingLimit(Field::AllHaulsEdit));
        const bool leave = input_.Below(2) == 1;
        Perform([&] { TypeAndMaybeLeave(Field::AllHaulsEdit, text, leave); }, leave, "All Hauls box");
        break;
      }
      case Action::TypeCriterion: {
        const std::string text = input_.TextOfCharacters(CriterionKeys, TypingLimit(Field::CriterionEdit));
        const bool click = input_.Below(2) == 1;
        Perform([&] {
          fields_.SetText(Field::CriterionEdit, text);
          if (click) model_.TestSelectorClick();
        }, false, "criterion box");
        break;
      }
      case Action::TypeSetting:
      case Action::PasteSetting: {
        const Field box = SettingsBox(input_.Below(9));
        const std::string text = input_.TextOf(NumberKeys, 12);
        Perform([&] {
          if (action == Action::PasteSetting) {
            fields_.SetText(box, text);
          } else {
            for (std::size_t keys = 1; keys <= text.size(); ++keys) fields_.SetText(box, text.substr(0, keys));
          }
        }, false, "settings box " + std::string(FieldName(box)));
        break;
      }
      case Action::TypeMeanOrVar: {
        const Field box = input_.Below(2) == 0 ? Field::MeanEntryBox : Field::VarEntryBox;
        const std::string text = input_.TextOfCharacters(MeanKeys(), 12);
        Perform([&] { fields_.SetText(box, text); }, false, std::string(FieldName(box)));
        break;
      }
      case Action::ProgramWrite: {
        const auto box = static_cast<Field>(input_.Below(FieldCount));
        const std::string text = input_.Text(24);
        Perform([&] { fields_.SetText(box, text); }, false, "program write to " + std::string(FieldName(box)));
        break;
      }
      case Action::PickTest: {
        const TestKind test = TestOfItem(static_cast<int>(input_.Below(2)));
        Perform([&] { fields_.SetTestIndex(test); }, false, "test selection");
        break;
      }
      case Action::Restore:
        Perform([&] { model_.RestoreBtnClick(); }, true, "Restore");
        break;
      case Action::Activate:
        Perform([&] { model_.SetUpGrid(); }, true, "activation");
        break;
      case Action::LeaveBox:
        Perform([&] { model_.PriorsArrayWorks(); }, true, "leaving a count box");
        break;
      case Action::RunFromHauls:
        Perform([&] { model_.RunTrialButtonClick(); }, false, "Run from Hauls");
        break;
      case Action::RunFromMeanVar:
        Perform([&] { model_.CalcFromMean(); }, false, "Run from Mean and Var");
        break;
      case Action::Break:
        Perform([&] { model_.BreakBtnClick(); }, false, "Break");
        break;
      case Action::CloseSettings:
        Perform([&] { model_.SettingsCloseBtnClick(); }, false, "settings Close");
        break;
      case Action::Count:
        break;
    }
  }

  static Field SettingsBox(int index) {
    if (index < 4) return EffectEdit(1 + index);
    if (index < 8) return HaulsEdit(index - 3);
    return Field::NofTrialsEdit;
  }

  // Leaving a count box or All Hauls rebuilds the data set.
  void TypeAndMaybeLeave(Field box, const std::string& text, bool leave) {
    fields_.SetText(box, text);
    if (leave) model_.PriorsArrayWorks();
  }

  // Runs one handler as the event loop would: its error is shown and the
  // program waits for the next event.
  template <typename Handler>
  void Perform(Handler&& handler, bool rebuildsLast, const std::string& what) {
    const std::string context = what + " at depth " + std::to_string(depth_);
    bool returned = false;
    try {
      handler();
      returned = true;
    } catch (const Error& error) {
      RequireRuntimeMessage(model_, error.what(), context);
    } catch (const std::exception& error) {
      Fail(context + ": foreign exception " + error.what());
    }
    RequireRecordShape(model_, context);
    RequireResultCells(model_, fields_, context);
    if (returned && rebuildsLast) RequireRebuiltFromBoxes(model_, fields_, context);
    KeepRunsCheap();
  }

  void KeepRunsCheap() {
    if (model_.settings.TrialsPerCell > MostTrials) fields_.SetText(Field::NofTrialsEdit, std::to_string(MostTrials));
    for (int row = 1; row <= 4; ++row) {
      const std::int32_t hauls = model_.settings.TrialHauls[row];
      if (hauls > MostTrialHauls && hauls != INT32_MAX) fields_.SetText(HaulsEdit(row), std::to_string(MostTrialHauls));
    }
  }

  const std::vector<std::string>& MeanKeys() const { return meanKeys_; }

  ByteReader& input_;
  HeadlessProgram program_;
  MemoryFields& fields_ = program_.fields;
  Model& model_ = program_.model;
  std::vector<std::string> meanKeys_;
  int depth_ = 0;
};

}  // namespace

void CheckUserActions(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  const NumberFormat format{DecimalSeparators[input.Below(static_cast<int>(DecimalSeparators.size()))]};
  Session session(input, format);
  session.Play();
}

}  // namespace quorvel::fuzz
