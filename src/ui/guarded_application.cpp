// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/guarded_application.h"

#include <exception>

#include "ui/handler_guard.h"

namespace quorvel::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(ErrorBoxTextOf(error.what()));
  } catch (...) {
    ShowErrorBox(ErrorBoxTextOf("Unknown error"));
  }
  // Reached only after the error box has been closed; false reports the event as unhandled, and
  // the event loop then takes the next event.
  return false;
}

}  // namespace quorvel::ui
