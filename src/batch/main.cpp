// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdio>

#include <QCoreApplication>
#include <QLocale>

#include "batch/batch_program.h"
#include "batch/program_arguments.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  // Qt switched the C library to the user's locale; number texts are made
  // by the engine alone, with the separator handed in below.
  std::setlocale(LC_NUMERIC, "C");

  quorvel::NumberFormat format;
  format.decimalSeparator = QLocale::system().decimalPoint().toStdString();

  const quorvel::batch::BatchOutcome outcome = quorvel::batch::RunBatchProgram(quorvel::batch::ArgumentsAsGiven(argc, argv), format);
  if (!outcome.usageError.empty()) std::fprintf(stderr, "%s\n", outcome.usageError.c_str());
  std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
  return outcome.exitStatus;
}
