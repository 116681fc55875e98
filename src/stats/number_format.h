// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvel {

// How numbers are written for the user: the decimal separator is read once
// at start-up from the user's locale ("." when unknown) and handed in here.
struct NumberFormat {
  std::string decimalSeparator = ".";
};

}  // namespace quorvel
