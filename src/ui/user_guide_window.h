// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide: a plain page on the menus, the power curves, data
// uncertainty, observer files and studies, kept as the text file
// user_guide.txt among the program's resources. It can be read, searched
// with the keyboard and copied from, not changed; the window can be resized.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace quorvel::ui {

class UserGuideWindow : public QWidget {
  Q_OBJECT

 public:
  explicit UserGuideWindow(QWidget* parent = nullptr);
  // Shows the one guide window without blocking, in front; the first time
  // centred, at the start of the guide.
  void ShowAndActivate();

 private:
  QPlainTextEdit* GuideText = nullptr;
  bool shownBefore_ = false;
};

// The guide, its lines joined by line feeds, without the file's final one.
QString UserGuideText();

}  // namespace quorvel::ui
