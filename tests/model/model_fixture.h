// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program without windows: the records at zero, the generator at its
// start, every box at its default text, and the handlers bound to the boxes.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/grid_texts.h"
#include "model/headless_program.h"
#include "stats/messages.h"

namespace quorvel::test {

// The message an action ends with, or "" when it ends normally.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

class FreshProgram : public ::testing::Test {
 protected:
  // The main window's first activation.
  void Start() { model.SetUpGrid(); }
  void Type(Field box, const std::string& text) { fields.SetText(box, text); }
  std::string Text(Field field) const { return fields.Text(field); }
  void SetCounts(const std::vector<std::string>& counts) {
    for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) {
      Type(CatchEdit(catch_), catch_ <= static_cast<int>(counts.size()) ? counts[catch_ - 1] : "0");
    }
  }

  // What the main window shows for the default data set.
  void ExpectDefaultDataDisplays() const {
    EXPECT_EQ(Text(Field::TotalCaughtLabel), "Total caught = 46  ");
    EXPECT_EQ(Text(Field::HaulsWithLabel), "Hauls with catches = 21");
    EXPECT_EQ(Text(Field::MeanEntryBox), "0.7419");
    EXPECT_EQ(Text(Field::VarEntryBox), "1.8995");
  }

  HeadlessProgram headless;
  MemoryFields& fields = headless.fields;
  Model& model = headless.model;
};

}  // namespace quorvel::test
