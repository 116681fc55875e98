// SPDX-License-Identifier: GPL-3.0-or-later
// What a user does in the windows, one step at a time, as the model sees it:
// so that a script of steps (a study opened, observer data read, a command
// line) is carried out the same way by both programs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/fields.h"
#include "model/test_kind.h"

namespace quorvel {

class Model;

namespace steps {
// Replaces the whole text of a box, as selecting it and typing does: the
// box's change handler runs if the text changes.
struct Type {
  Field box = Field::CatchEdit1;
  std::string text;
  bool operator==(const Type&) const = default;
};
// Selects a test in the settings window (TestSelectorClick if it changes).
struct PickTest {
  TestKind test = TestKind::LowerLimit;
  bool operator==(const PickTest&) const = default;
};
// The settings window's Close button.
struct CloseSettings {
  bool operator==(const CloseSettings&) const = default;
};
// The main window becomes active again (SetUpGrid).
struct ActivateMain {
  bool operator==(const ActivateMain&) const = default;
};
// The focus leaves a count box or All Hauls (PriorsArrayWorks).
struct LeaveDataBox {
  bool operator==(const LeaveDataBox&) const = default;
};
}  // namespace steps

using UserStep = std::variant<steps::Type, steps::PickTest, steps::CloseSettings, steps::ActivateMain,
                              steps::LeaveDataBox>;

// Carries one step out. An error ends the step where it arose and is left
// to the caller, who reports it as the error box does and goes on with the
// next step, as a user who clicks OK.
void Perform(const UserStep& step, Model& model, Fields& fields);

// What a user enters: the texts of some boxes of either window, and the test
// if one is picked.
struct Entries {
  std::map<Field, std::string> boxes;
  std::optional<TestKind> test;
};

// The steps that enter them, as a user does. If any settings box or the test
// is given: each such box typed in field order (reductions, trial sizes,
// trials, criterion), the test picked, Close pressed and the main window
// active again, which labels the grid. Then, if any main window box is
// given: each one typed in field order, and the focus leaves the box written
// last, which rebuilds the data set.
std::vector<UserStep> EntrySteps(const Entries& entries);

}  // namespace quorvel
