// SPDX-License-Identifier: GPL-3.0-or-later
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

  const quorvel::batch::BatchOutcome outcome = quorvel::batch::RunBatchProgram(
      quorvel::batch::ArgumentsAsGiven(argc, argv), quorvel::io::UserNumberFormat());
  if (!outcome.usageError.empty()) std::fprintf(stderr, "%s\n", outcome.usageError.c_str());
  std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
  return outcome.exitStatus;
}
