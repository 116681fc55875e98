// SPDX-License-Identifier: GPL-3.0-or-later
// The three forms in which quorvel-batch prints the main window's state.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "io/json_writer.h"
#include "io/window_state.h"

namespace quorvel::io {

// Members that follow "errors" in a JSON form.
using LaterMembers = std::function<void(JsonWriter&)>;

// One JSON object laid out for a person, and a line end: members in a fixed
// order, grid, counts, all_hauls, mean, variance, the four labels, the two
// warnings, errors, then those laterMembers writes. Texts are exact.
std::string JsonForm(const WindowState& state, const LaterMembers& laterMembers = {});

// The members from grid to errors, into an object the caller has begun:
// a sweep's line begins with its id.
void WriteWindowMembers(JsonWriter& json, const WindowState& state);

// The grid alone: "hauls" and the reductions in %, then one line per trial
// size with its four percentages, numbers written with "." and unpadded; a
// cell without a percentage stays empty. `decimalSeparator` is the one the
// cells were written with.
std::string CsvForm(const WindowState& state, std::string_view decimalSeparator);

// The grid as a table, then the labels, the boxes, the warnings shown and
// the errors, for a person to read.
std::string TextForm(const WindowState& state);

}  // namespace quorvel::io
