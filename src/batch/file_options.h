// SPDX-License-Identifier: GPL-3.0-or-later
// --data, --study and --save-study: the options that name files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/option_table.h"

namespace quorvel::batch {

// Their rows of the option table.
void AppendFileOptions(std::vector<BatchOption>& table);

// Reads the files the options name and folds them into the box texts: the
// observer records give the count boxes and All Hauls, a study every box
// the command line leaves alone, and its test. A place --save-study cannot
// or must not write to (not a regular file, or a file this command reads)
// is found here too, first, before anything runs. Gives the first fault as
// "FILE:LINE: reason" or "FILE: member: reason".
std::optional<std::string> TakeOptionFiles(BatchOptions& options);

}  // namespace quorvel::batch
