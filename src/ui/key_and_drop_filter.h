// SPDX-License-Identifier: GPL-3.0-or-later
// Two things every window of the program does alike, caught before any
// control sees the event: Return and Enter press a focused push button as
// Space does, and a file dropped anywhere on the main window is handed on.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace quorvel::ui {

class KeyAndDropFilter : public QObject {
 public:
  // Files dropped onto `dropTarget` or any control in it go to `fileDropped`.
  KeyAndDropFilter(QWidget* dropTarget, std::function<void(const QString& path)> fileDropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* dropTarget_;
  std::function<void(const QString& path)> fileDropped_;
};

}  // namespace quorvel::ui
