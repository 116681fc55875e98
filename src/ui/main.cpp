// SPDX-License-Identifier: GPL-3.0-or-later
// Quorvel: plans field trials of bycatch-reducing fishing gear by simulation.
#include <clocale>

#include "io/standard_streams.h"
#include "io/user_number_format.h"
#include "ui/artwork.h"
#include "ui/guarded_application.h"
#include "ui/power_curves_window.h"
#include "ui/window_program.h"

int main(int argc, char* argv[]) {
  // Before Qt opens anything: a closed standard stream gets /dev/null, so
  // that Qt's warnings never land in a file opened later under its number.
  quorvel::io::OpenClosedStandardStreams();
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

  // The user's decimal separator, read once and whole, however many bytes.
  quorvel::ui::WindowProgram program(quorvel::io::UserNumberFormat());
  // View > Power curves: the curves of the records as they stand.
  quorvel::ui::PowerCurvesWindow curves(program.model, program.Parameters.get());
  program.showPowerCurves = [&curves] { curves.Open(); };
  program.shownCurves = [&curves]() -> std::optional<quorvel::ui::WindowProgram::CurvesShown> {
    const auto shown = curves.CompleteCurves();
    if (!shown) return std::nullopt;
    return quorvel::ui::WindowProgram::CurvesShown{shown->request, shown->result, shown->fieldRates};
  };
  program.Start();
  return app.exec();
}
