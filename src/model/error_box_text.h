// SPDX-License-Identifier: GPL-3.0-or-later
// An error's message as the error box shows it, in both programs.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A full stop is appended unless the last character is "." or sorts before
// it: "Integer overflow" gives "Integer overflow.", "Done." and "Wait -"
// stay as they are. An empty message has no last character, so "" gives ".".
std::string ErrorBoxText(std::string_view message);

}  // namespace quorvel
