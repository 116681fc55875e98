// SPDX-License-Identifier: GPL-3.0-or-later
// The three forms in which quorvel-batch prints the main window's state.
#pragma once

#include <string>
#include <string_view>

#include "io/window_state.h"

namespace quorvel::io {

// One JSON object, members in a fixed order: grid, counts, all_hauls, mean,
// variance, the four labels, the two warnings, errors, then laterMembers
// (member lines, each but the last ending in ","). Texts are exact.
std::string JsonForm(const WindowState& state, std::string_view laterMembers = {});

// A JSON string of the text, quotes included.
std::string JsonString(std::string_view text);

// The grid alone: "hauls" and the reductions in %, then one line per trial
// size with its four percentages, numbers written with "." and unpadded; a
// cell without a percentage stays empty. `decimalSeparator` is the one the
// cells were written with.
std::string CsvForm(const WindowState& state, std::string_view decimalSeparator);

// The grid as a table, then the labels, the boxes, the warnings shown and
// the errors, for a person to read.
std::string TextForm(const WindowState& state);

}  // namespace quorvel::io
