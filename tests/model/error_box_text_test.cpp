// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's full stop, the same in both programs.
#include <string>

#include <gtest/gtest.h>

#include "model/error_box_text.h"

namespace quorvel {
namespace {

TEST(ErrorBoxText, AppendsAFullStopUnlessTheLastCharacterIsOneOrSortsBeforeIt) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"Integer overflow", "Integer overflow."},
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a dash -", "Ends with a dash -"},
      {"Ends with a blank ", "Ends with a blank "},
      {"Ends with a bang!", "Ends with a bang!"},
      {"Ends with a slash/", "Ends with a slash/."},  // "/" sorts after "."
      {"Ends with a digit 0", "Ends with a digit 0."},
      {"'quoted'", "'quoted'"},                       // "'" sorts before "."
      {"caf\xC3\xA9", "caf\xC3\xA9."},                // a letter beyond ASCII sorts after it
      {"Ends in \u0663", "Ends in \u0663."},
      {"", "."},                                      // no last character to keep the stop away
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << '"' << message << '"';
}

}  // namespace
}  // namespace quorvel
