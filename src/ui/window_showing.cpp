// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_showing.h"

#include <QScreen>
#include <QWidget>

namespace quorvel::ui {

bool CentreOnFirstShowing(QWidget& window, bool& shownBefore) {
  if (shownBefore) return false;
  shownBefore = true;
  if (const QScreen* where = window.screen()) window.move(where->availableGeometry().center() - window.rect().center());
  return true;
}

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace quorvel::ui
