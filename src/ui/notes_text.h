// SPDX-License-Identifier: GPL-3.0-or-later
// The notes shown in the notes window, kept as the plain text file notes.txt
// among the program's resources: each line of the file begins a new line in
// the window and wraps where it is longer than the window.
#pragma once

#include <QString>

namespace quorvel::ui {

// The notes, their lines joined by line feeds, without the file's final one.
QString NotesText();

}  // namespace quorvel::ui
