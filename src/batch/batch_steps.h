// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a batch run: start-up, then the settings, the data and the
// run buttons, each done through the model's handlers exactly as a user
// does it in the windows.
#pragma once

#include "batch/batch_options.h"
#include "model/power_outputs.h"
#include "files/study_file.h"
#include "io/window_state.h"
#include "model/user_steps.h"
#include "stats/number_format.h"

namespace quorvel::batch {

// The steps that enter what the command line gives (after --data and
// --study are folded into it), as a user enters them in the windows: the
// settings, then the data.
std::vector<UserStep> CommandLineSteps(const BatchOptions& options);

// Runs every step on a freshly started model and returns what the main
// window then shows. An error ends only the user action that raised it; it
// is recorded as the error box shows it and the next action goes on, as
// with a user who clicks OK.
// With `power`, the cells' precision and any target power or curve asked
// for are computed after the last step; their errors join the window's.
// With `boxesAfter`, every box and the test as they then stand are kept
// there, as a study holds them; with `recordsAfter`, the data set, the
// settings and the test the last run left.
io::WindowState RunBatchSteps(const BatchOptions& options, const NumberFormat& format, PowerOutputs* power = nullptr,
                              files::Study* boxesAfter = nullptr, PowerRecords* recordsAfter = nullptr);

}  // namespace quorvel::batch
