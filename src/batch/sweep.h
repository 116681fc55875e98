// SPDX-License-Identifier: GPL-3.0-or-later
// --scenarios: many runs from one process, each line of the input a fresh
// start of the program, the output lines in the order of the input.
#pragma once

#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "stats/number_format.h"

namespace quorvel::batch {

// Lines are read as they are needed and written as soon as they and all
// before them are done, so neither input nor output is ever held whole; a
// line longer than MostLineBytes is refused unread. Exit status 0 when
// every line ran clean, 1 when any line reported an error or was refused,
// or when a stream could not be written (the sweep stops there), 2 when
// the input cannot be read. Without `streams`, the lines are gathered in
// the outcome's output.
BatchOutcome RunSweep(const BatchOptions& options, const NumberFormat& format, const SweepStreams* streams);

}  // namespace quorvel::batch
