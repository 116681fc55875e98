// SPDX-License-Identifier: GPL-3.0-or-later
// The two tests a trial can be judged by.
#pragma once

namespace quorvel {

enum class TestKind {
  StandardError,  // the standard error of the difference below a share of the expected reduction
  LowerLimit,     // the lower 95 % confidence limit of the difference above 0
};

// The settings window lists the standard-error test as item 0 and the
// lower limit as item 1.
constexpr int TestItem(TestKind test) { return test == TestKind::StandardError ? 0 : 1; }
constexpr TestKind TestOfItem(int item) { return item == 0 ? TestKind::StandardError : TestKind::LowerLimit; }

}  // namespace quorvel
