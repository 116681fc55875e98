// SPDX-License-Identifier: GPL-3.0-or-later
// What Help > About Quorvel says: the version, the licence and where the
// method comes from.
#pragma once

#include <QString>

namespace quorvel::ui {

QString ProgramVersion();  // "1.0.0"
QString AboutText();

}  // namespace quorvel::ui
