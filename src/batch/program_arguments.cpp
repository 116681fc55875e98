// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/program_arguments.h"

#include <QStringDecoder>

namespace quorvel::batch {

// Each argument is decoded alone, so a byte that is not UTF-8 in one argument cannot spill over
// into the next.
QStringList ArgumentsAsGiven(int argc, const char* const argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    // ConvertInitialBom keeps a leading U+FEFF as a character of the argument instead of skipping
    // it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    arguments << utf8(QByteArrayView(argv[i]));
  }
  return arguments;
}

bool AsksForReport(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // Only the exact word or the "--report=" form counts, so "--reports" does not match.
    if (argument == QLatin1String("--report") || argument.startsWith(QLatin1String("--report="))) return true;
  }
  return false;
}

}  // namespace quorvel::batch
