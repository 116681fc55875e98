// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: the files, the results, the power curves, the
// run and help. The menus compute nothing; the program binds each entry to its
// handler, as it binds the buttons.
#pragma once

#include <array>

class QAction;
class QMenuBar;

namespace quorvel::ui {

enum class MenuCommand {
  OpenObserverData,
  OpenStudy,
  SaveStudy,
  SaveStudyAs,
  ExportResults,
  ExportReport,
  Quit,
  CopyGrid,
  CopyGridWithIntervals,
  PowerCurves,
  RunFromHauls,
  Settings,
  Notes,
  UserGuide,
  About,
};
inline constexpr int MenuCommandCount = static_cast<int>(MenuCommand::About) + 1;

using MenuActions = std::array<QAction*, MenuCommandCount>;

// Fills the bar with File, Edit, View, Run and Help and returns their
// entries, each with the status tip the status bar shows while the pointer
// rests on it.
MenuActions BuildMainMenu(QMenuBar& bar);

}  // namespace quorvel::ui
