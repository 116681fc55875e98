// SPDX-License-Identifier: GPL-3.0-or-later
// What --help and --version print.
#pragma once

#include <string>

namespace quorvel::batch {

// A usage line, then every option of the option table on one line each:
// "  --trials T         text of the trials per cell box (default: 500)".
std::string HelpText();

// "quorvel-batch 1.0.0", the project's version.
std::string VersionText();

}  // namespace quorvel::batch
