// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/help_text.h"

#include <algorithm>

#include "batch/option_table.h"

namespace quorvel::batch {

namespace {
// Gives "--trials T" when the value name is "T", and just "--help" when the option takes no value.
std::string Synopsis(const BatchOption& option) {
  return "--" + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
}
}  // namespace

std::string HelpText() {
  std::size_t width = 0;
  // The longest synopsis sets the column where every description starts.
  for (const BatchOption& option : BatchOptionTable()) width = std::max(width, Synopsis(option).size());
  std::string text =
      "Usage: quorvel-batch [OPTION]...\n"
      "Types the given texts into the boxes, presses the run button and prints what the main window shows.\n"
      "\n";
  for (const BatchOption& option : BatchOptionTable()) {
    const std::string synopsis = Synopsis(option);
    // Two spaces of indent, then padding up to the column plus two; with width 14, "--help" (6) is
    // followed by 10 spaces.
    text += "  " + synopsis + std::string(width - synopsis.size() + 2, ' ') + option.description;
    if (!option.defaultText.empty()) text += " (default: " + option.defaultText + ")";
    text += "\n";
  }
  return text;
}

// QUORVEL_VERSION has to expand to a string literal, because it is joined to the literals around
// it at compile time.
std::string VersionText() { return "quorvel-batch " QUORVEL_VERSION "\n"; }

}  // namespace quorvel::batch
