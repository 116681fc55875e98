// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch from its arguments to its exit status, without the process
// around it: main() supplies the arguments and the locale and prints.
#pragma once

#include <string>

#include <QStringList>

#include "stats/number_format.h"

namespace quorvel::batch {

enum ExitStatus : int { ExitClean = 0, ExitErrorsReported = 1, ExitUsage = 2 };

struct BatchOutcome {
  int exitStatus = ExitClean;
  std::string output;      // for standard output
  std::string usageError;  // one line for standard error, without its line end
};

BatchOutcome RunBatchProgram(const QStringList& arguments, const NumberFormat& format);

}  // namespace quorvel::batch
