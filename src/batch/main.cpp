// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include <QCoreApplication>

#include "batch/batch_program.h"
#include "batch/program_arguments.h"
#include "io/user_number_format.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  // Qt switched the C library to the user's locale; number texts are made
  // by the engine alone, with the separator handed in below.
  std::setlocale(LC_NUMERIC, "C");

  // A sweep's lines leave as soon as they are ready, for whoever reads the
  // pipe; the progress line is for a person at a terminal only.
  quorvel::batch::SweepStreams streams;
  streams.output = [](std::string_view lines) {
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
  };
  if (::isatty(STDERR_FILENO)) {
    streams.progress = [](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fflush(stderr);
    };
  }

  const quorvel::batch::BatchOutcome outcome = quorvel::batch::RunBatchProgram(
      quorvel::batch::ArgumentsAsGiven(argc, argv), quorvel::io::UserNumberFormat(), &streams);
  if (!outcome.usageError.empty()) std::fprintf(stderr, "%s\n", outcome.usageError.c_str());
  std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
  return outcome.exitStatus;
}
