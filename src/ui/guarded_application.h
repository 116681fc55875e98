// SPDX-License-Identifier: GPL-3.0-or-later
// The application object with a last line of defence: every handler has its
// own guard, but should an error still reach the event loop it is shown in
// the error box rather than ending the program.
#pragma once

#include <QApplication>

namespace quorvel::ui {

class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quorvel::ui
