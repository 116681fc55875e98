// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch from its arguments to its exit status, without the process
// around it: main() supplies the arguments and the locale and prints.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

#include "model/power_outputs.h"
#include "io/json_writer.h"
#include "io/window_state.h"
#include "stats/number_format.h"

namespace quorvel::batch {

enum ExitStatus : int { ExitClean = 0, ExitErrorsReported = 1, ExitUsage = 2 };

struct BatchOutcome {
  int exitStatus = ExitClean;
  std::string output;      // for standard output
  std::string usageError;  // one line for standard error, without its line end
};

// Where a sweep (--scenarios) writes as it goes: its lines, and a progress
// line when standard error is a terminal (left empty otherwise). Each gives
// nothing when the text is written, else a one-line message saying why it
// is not ("standard output: cannot be written: ...").
struct SweepStreams {
  using Write = std::function<std::optional<std::string>(std::string_view)>;
  Write output;
  Write progress;
  bool inputClosed = false;  // standard input was closed when the program started
};

// The members --format json prints for a run, the window's and then the
// power beside it, into an object the caller has begun: a sweep's line
// begins with its id.
void WriteJsonMembers(io::JsonWriter& json, const io::WindowState& state, const PowerOutputs& power);

// A run's exit status: clean unless an error was reported.
ExitStatus ExitStatusOf(const io::WindowState& state);

// Without `streams`, a sweep's lines are gathered in the outcome's output
// like any other.
BatchOutcome RunBatchProgram(const QStringList& arguments, const NumberFormat& format,
                             const SweepStreams* streams = nullptr);

}  // namespace quorvel::batch
