// SPDX-License-Identifier: GPL-3.0-or-later
// How a check reports a broken promise. A fuzz target aborts, so that
// libFuzzer keeps the input; the regression test throws instead, so that it
// can name the input and go on with the next one.
#pragma once

#include <string>

namespace quorvel::fuzz {

using FailureHandler = void (*)(const std::string& what);

// Prints the failure and aborts unless another handler is set.
[[noreturn]] void Fail(const std::string& what);
// The handler must not return (it throws or ends the process).
void SetFailureHandler(FailureHandler handler);

// An error's what() is a C string: a message ends at its first NUL byte.
inline std::string AsWhat(const std::string& message) { return message.substr(0, message.find('\0')); }

inline void Require(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

}  // namespace quorvel::fuzz
