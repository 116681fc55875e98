// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the README's pictures that need a window manager's frames around
// the windows: desktop_pictures question FILE.png (the question before
// another study replaces one with changes not saved) or desktop_pictures
// menu FILE.png (the File menu open). Run on a virtual X server with a
// window manager by scripts/picture-desktop; the picture is of the screen,
// cut to the windows it shows.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

#include "model/fields.h"
#include "ui/main_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

namespace {

int Fail(const char* why) {
  std::fprintf(stderr, "desktop_pictures: %s\n", why);
  return 1;
}

// The screen as it stands, cut to `area` and a margin around it.
bool SaveScreen(const QRect& area, const char* file) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect cut = area.adjusted(-12, -12, 12, 12).intersected(screen->geometry());
  return screen->grabWindow(0, cut.x(), cut.y(), cut.width(), cut.height()).save(QString::fromLocal8Bit(file));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool question = argc == 3 && std::strcmp(argv[1], "question") == 0;
  const bool menu = argc == 3 && std::strcmp(argv[1], "menu") == 0;
  if (!question && !menu) {
    std::fprintf(stderr, "usage: desktop_pictures question|menu FILE.png\n");
    return 2;
  }
  const char* picture = argv[2];
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir dir;
  if (!dir.isValid()) return Fail("no temporary folder");

  quorvel::ui::WindowProgram program(quorvel::NumberFormat{"."});
  bool failed = false;
  program.guard.report = [&failed](const QString& text) {
    std::fprintf(stderr, "desktop_pictures: %s\n", qPrintable(text));
    failed = true;
  };
  program.Start();
  quorvel::ui::TParameters& window = *program.Parameters;
  if (!QTest::qWaitForWindowActive(&window)) return Fail("the main window never became active");
  if (!QTest::qWaitFor([&window] { return !window.Grid().Cell(0, 0).isEmpty(); })) return Fail("no grid");
  window.findChild<QPushButton*>(QStringLiteral("RunTrialButton"))->click();
  if (failed) return 1;

  if (menu) {
    auto* bar = window.findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    QAction* file = bar->actions().value(0);
    bar->setActiveAction(file);
    if (!QTest::qWaitFor([file] { return file->menu()->isVisible(); })) return Fail("the File menu did not open");
    file->menu()->setActiveAction(file->menu()->actions().value(0));
    QTest::qWait(500);  // the window manager and the X server draw
    return SaveScreen(window.frameGeometry(), picture) ? 0 : Fail("cannot write the picture");
  }

  // A study of its own name, then a change the user typed.
  program.chooseFile = [&dir](const quorvel::ui::FileRequest&) {
    return std::optional(quorvel::ui::ChosenFile{dir.filePath(QStringLiteral("trial.json")), 0});
  };
  window.MenuAction(quorvel::ui::MenuCommand::SaveStudyAs)->trigger();
  window.ClearStatusMessage();
  auto* count = qobject_cast<QLineEdit*>(window.Control(quorvel::CatchEdit(2)));
  count->setFocus(Qt::MouseFocusReason);
  count->selectAll();
  QTest::keyClicks(count, QStringLiteral("8"));
  if (!program.StudyChanged()) return Fail("the typed count changed nothing");

  bool saved = false;
  QTimer::singleShot(0, &app, [&] {
    QMessageBox* box = nullptr;
    if (!QTest::qWaitFor([&box] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }))
      return;
    if (QTest::qWaitForWindowActive(box)) {
      QTest::qWait(500);
      saved = SaveScreen(window.frameGeometry().united(box->frameGeometry()), picture);
    }
    box->button(QMessageBox::Cancel)->click();
  });
  window.MenuAction(quorvel::ui::MenuCommand::OpenStudy)->trigger();
  return saved && !failed ? 0 : Fail("no question to picture, or it could not be written");
}
