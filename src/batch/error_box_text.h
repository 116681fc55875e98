// SPDX-License-Identifier: GPL-3.0-or-later
// An error's message as the error box shows it.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::batch {

// A full stop is appended unless the message already ends in "." or in a
// character that sorts before it: "Integer overflow" gives
// "Integer overflow.", "Done." and "Wait -" stay as they are.
std::string ErrorBoxText(std::string_view message);

}  // namespace quorvel::batch
