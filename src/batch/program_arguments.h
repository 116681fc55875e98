// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as the user gave it.
#pragma once

#include <QStringList>

namespace quorvel::batch {

// argv decoded as UTF-8, each argument whole: a leading U+FEFF is a
// character of the text like any other and reaches its box, where
// QCoreApplication::arguments() would drop it. A byte that is not UTF-8
// becomes U+FFFD.
QStringList ArgumentsAsGiven(int argc, const char* const argv[]);

// Whether the arguments name a report (--report FILE or --report=FILE),
// looked at before Qt starts: a report needs Qt Gui. A command line that
// is refused later may have asked for one all the same.
bool AsksForReport(const QStringList& arguments);

}  // namespace quorvel::batch
