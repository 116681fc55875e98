// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notes_text.h"

#include <QFile>

namespace quorvel::ui {

QString NotesText() {
  QFile file(QStringLiteral(":/notes/notes.txt"));
  // Built into the program, so it opens unless the build left it out, which
  // the notes window's tests would show.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

}  // namespace quorvel::ui
