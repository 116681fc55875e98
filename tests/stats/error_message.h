// SPDX-License-Identifier: GPL-3.0-or-later
// What a call raised: the error's message, or NoError when it returned.
#pragma once

#include <string>

#include "stats/messages.h"

namespace quorvel::test {

inline const std::string NoError = "(no error)";

template <typename Call>
std::string ErrorMessage(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return NoError;
}

}  // namespace quorvel::test
