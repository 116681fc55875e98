// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace quorvel::ui {

namespace {

QAction* AddEntry(QMenu* menu, MenuActions& actions, MenuCommand command, const char* name, const QString& text,
                  const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  actions[static_cast<int>(command)] = action;
  return action;
}

}  // namespace

MenuActions BuildMainMenu(QMenuBar& bar) {
  MenuActions actions{};
  QMenu* file = bar.addMenu(QStringLiteral("&File"));
  file->setObjectName("FileMenu");
  AddEntry(file, actions, MenuCommand::OpenObserverData, "OpenObserverDataAction",
           QStringLiteral("Open &observer data\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O));
  AddEntry(file, actions, MenuCommand::OpenStudy, "OpenStudyAction", QStringLiteral("Open s&tudy\u2026"));
  AddEntry(file, actions, MenuCommand::SaveStudy, "SaveStudyAction", QStringLiteral("&Save study"),
           QKeySequence(Qt::CTRL | Qt::Key_S));
  AddEntry(file, actions, MenuCommand::SaveStudyAs, "SaveStudyAsAction", QStringLiteral("Save study &as\u2026"));
  file->addSeparator();
  AddEntry(file, actions, MenuCommand::ExportResults, "ExportResultsAction", QStringLiteral("&Export results\u2026"));
  AddEntry(file, actions, MenuCommand::ExportReport, "ExportReportAction", QStringLiteral("Export &report\u2026"));
  file->addSeparator();
  AddEntry(file, actions, MenuCommand::Quit, "QuitAction", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = bar.addMenu(QStringLiteral("&Edit"));
  edit->setObjectName("EditMenu");
  AddEntry(edit, actions, MenuCommand::CopyGrid, "CopyGridAction", QStringLiteral("&Copy grid"),
           QKeySequence(Qt::CTRL | Qt::Key_C));
  AddEntry(edit, actions, MenuCommand::CopyGridWithIntervals, "CopyGridWithIntervalsAction",
           QStringLiteral("Copy grid with &intervals"));

  QMenu* view = bar.addMenu(QStringLiteral("&View"));
  view->setObjectName("ViewMenu");
  AddEntry(view, actions, MenuCommand::PowerCurves, "PowerCurvesAction", QStringLiteral("&Power curves\u2026"),
           QKeySequence(Qt::CTRL | Qt::Key_G));

  QMenu* help = bar.addMenu(QStringLiteral("&Help"));
  help->setObjectName("HelpMenu");
  AddEntry(help, actions, MenuCommand::Notes, "NotesAction", QStringLiteral("&Notes"));
  AddEntry(help, actions, MenuCommand::About, "AboutAction", QStringLiteral("&About Quorvel"));
  return actions;
}

}  // namespace quorvel::ui
