// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/failure.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel::fuzz {

namespace {
FailureHandler handler = nullptr;
}  // namespace

void Fail(const std::string& what) {
  // A set handler leaves here by throwing or ending the process, so the printing and abort below
  // run only when none is set.
  if (handler) handler(what);
  std::string shown;
  for (unsigned char c : what) {
    char escaped[8];
    // Bytes outside printable ASCII are printed as \xNN, which keeps a fuzzed message on one
    // readable line.
    std::snprintf(escaped, sizeof escaped, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
    shown += escaped;
  }
  std::fprintf(stderr, "check failed: %s\n", shown.c_str());
  std::abort();
}

void SetFailureHandler(FailureHandler newHandler) { handler = newHandler; }

}  // namespace quorvel::fuzz
