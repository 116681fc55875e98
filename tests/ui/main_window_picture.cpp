// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture of the main window after a run with the default data,
// as the README shows it: main_window_picture FILE.png. Run offscreen by
// scripts/picture-main-window.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include "ui/main_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: main_window_picture FILE.png\n");
    return 2;
  }
  QApplication::setQuitOnLastWindowClosed(false);
  quorvel::ui::WindowProgram program(quorvel::NumberFormat{"."});
  bool failed = false;
  program.guard.report = [&failed](const QString& text) {
    std::fprintf(stderr, "main_window_picture: %s\n", qPrintable(text));
    failed = true;
  };
  program.Start();
  quorvel::ui::TParameters& window = *program.Parameters;
  if (!QTest::qWaitFor([&window] { return !window.Grid().Cell(0, 0).isEmpty(); })) {
    std::fprintf(stderr, "main_window_picture: the grid was never labelled\n");
    return 1;
  }
  window.findChild<QPushButton*>(QStringLiteral("RunTrialButton"))->click();
  if (failed) return 1;
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "main_window_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
