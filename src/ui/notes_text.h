// SPDX-License-Identifier: GPL-3.0-or-later
// The notes shown in the notes window, one stored line per entry: each begins
// a new line in the window and wraps where it is longer than the window.
#pragma once

#include <span>
#include <string_view>

namespace quorvel::ui {

std::span<const std::string_view> NotesLines();

}  // namespace quorvel::ui
