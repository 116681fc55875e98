// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quorvel::ui {

namespace {

// Adds one entry to the menu and records it in the slot of `actions` that the command's enum value
// indexes. The default, empty key sequence leaves the entry without a shortcut. The action is
// returned so that a caller can set more on it, as the Run menu does.
QAction* AddEntry(QMenu* menu, MenuActions& actions, MenuCommand command, const char* name, const QString& text,
                  const QString& statusTip, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  action->setStatusTip(statusTip);
  action->setShortcut(shortcut);
  actions[static_cast<int>(command)] = action;
  return action;
}

}  // namespace

MenuActions BuildMainMenu(QMenuBar& bar) {
  // Value-initialised, so a slot that no entry fills stays null; as the menus stand, each of the
  // 15 commands is added exactly once, so every slot gets an action.
  MenuActions actions{};
  // The & marks the letter that opens the menu with Alt. The object names set on the menus and
  // entries let findChild look them up by name.
  QMenu* file = bar.addMenu(QStringLiteral("&File"));
  file->setObjectName("FileMenu");
  AddEntry(file, actions, MenuCommand::OpenObserverData, "OpenObserverDataAction",
           QStringLiteral("Open &observer data\u2026"),
           QStringLiteral("Fill the count boxes and All Hauls from a CSV file of observed hauls"),
           QKeySequence(Qt::CTRL | Qt::Key_O));
  AddEntry(file, actions, MenuCommand::OpenStudy, "OpenStudyAction", QStringLiteral("Open s&tudy\u2026"),
           QStringLiteral("Bring back every box and the test from a study file"));
  AddEntry(file, actions, MenuCommand::SaveStudy, "SaveStudyAction", QStringLiteral("&Save study"),
           QStringLiteral("Keep every box and the test in the study's file"), QKeySequence(Qt::CTRL | Qt::Key_S));
  AddEntry(file, actions, MenuCommand::SaveStudyAs, "SaveStudyAsAction", QStringLiteral("Save study &as\u2026"),
           QStringLiteral("Keep every box and the test in a study file of a new name"));
  file->addSeparator();
  AddEntry(file, actions, MenuCommand::ExportResults, "ExportResultsAction", QStringLiteral("&Export results\u2026"),
           QStringLiteral("Write the grid, the cells with their 95 % intervals, or everything, to a file"));
  AddEntry(file, actions, MenuCommand::ExportReport, "ExportReportAction", QStringLiteral("Export &report\u2026"),
           QStringLiteral("Write a report of the study, as PDF or HTML, with the study file inside it"));
  file->addSeparator();
  // The separators split the File menu into the study's files, the exports and Quit.
  AddEntry(file, actions, MenuCommand::Quit, "QuitAction", QStringLiteral("&Quit"),
           QStringLiteral("Close Quorvel, after a run that is going on"), QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
  edit->setObjectName("EditMenu");
  // Ctrl+C copies the plain grid; the copy with intervals takes no shortcut.
  AddEntry(edit, actions, MenuCommand::CopyGrid, "CopyGridAction", QStringLiteral("&Copy grid"),
           QStringLiteral("Put the grid on the clipboard as a table for a spreadsheet"),
           QKeySequence(Qt::CTRL | Qt::Key_C));
  AddEntry(edit, actions, MenuCommand::CopyGridWithIntervals, "CopyGridWithIntervalsAction",
           QStringLiteral("Copy grid with &intervals"),
           QStringLiteral("Put the grid and each cell's 95 % interval on the clipboard"));

  QMenu* view = bar.addMenu(QStringLiteral("&View"));
  view->setObjectName("ViewMenu");
  AddEntry(view, actions, MenuCommand::PowerCurves, "PowerCurvesAction", QStringLiteral("&Power curves\u2026"),
           QStringLiteral("Show the power of every trial size for the four reductions"),
           QKeySequence(Qt::CTRL | Qt::Key_G));

  QMenu* run = bar.addMenu(QStringLiteral("&Run"));
  run->setObjectName("RunMenu");
  QAction* runFromHauls =
      AddEntry(run, actions, MenuCommand::RunFromHauls, "RunFromHaulsAction", QStringLiteral("Run from &Hauls"),
               QStringLiteral("Run the grid from the count boxes and All Hauls, as the Run from Hauls button does"),
               QKeySequence(Qt::Key_F5));
  // Held down, the key would start one run after another.
  runFromHauls->setAutoRepeat(false);
  // Chained on the returned action, so that holding Ctrl+, down opens Settings only once, as with
  // F5 above.
  AddEntry(run, actions, MenuCommand::Settings, "SettingsAction", QStringLiteral("&Settings\u2026"),
           QStringLiteral("Choose the test, the reductions, the trial sizes and the trials per cell"),
           QKeySequence(Qt::CTRL | Qt::Key_Comma))
      ->setAutoRepeat(false);

  QMenu* help = bar.addMenu(QStringLiteral("&Help"));
  help->setObjectName("HelpMenu");
  AddEntry(help, actions, MenuCommand::Notes, "NotesAction", QStringLiteral("&Notes"),
           QStringLiteral("Show the notes on the method"));
  // F1 opens the user guide; Notes and About take no shortcut.
  AddEntry(help, actions, MenuCommand::UserGuide, "UserGuideAction", QStringLiteral("&User guide\u2026"),
           QStringLiteral("Show how to use the windows, the files and quorvel-batch"), QKeySequence(Qt::Key_F1));
  AddEntry(help, actions, MenuCommand::About, "AboutAction", QStringLiteral("&About Quorvel"),
           QStringLiteral("Show the version, the licence and where the method comes from"));
  // The array is returned by value, but it does not own its pointers: each action belongs to its
  // menu and each menu to the bar, so they stay valid as long as the bar does.
  return actions;
}

}  // namespace quorvel::ui
