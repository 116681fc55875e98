// SPDX-License-Identifier: GPL-3.0-or-later
// Quorvel: plans field trials of bycatch-reducing fishing gear by simulation.
#include <QLocale>

#include <clocale>

#include "ui/artwork.h"
#include "ui/guarded_application.h"
#include "ui/program.h"

namespace {

// The user's decimal separator, read once; "." when the locale gives none
// that is a single character.
quorvel::NumberFormat UserNumberFormat() {
  quorvel::NumberFormat format;
  const QString separator = QLocale::system().decimalPoint();
  if (separator.size() == 1) format.decimalSeparator = separator.toStdString();
  return format;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The t table is a constant table, ready before any window exists.
  quorvel::ui::GuardedApplication app(argc, argv);
  // Qt switched the C library to the user's locale; the engine's number texts
  // never go through it, but nothing else should either.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setWindowIcon(quorvel::ui::ProgramIcon());
  // Lets the desktop match the windows to the installed entry and its icon.
  QApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
  // Only the main window ends the program, and only once a run has returned.
  QApplication::setQuitOnLastWindowClosed(false);

  quorvel::ui::Program program(UserNumberFormat());
  program.Start();
  return app.exec();
}
