// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program comes up the same way: centred on its screen
// the first time, afterwards where the user left it; in front, active and
// never modal.
#pragma once

class QWidget;

namespace quorvel::ui {

// Centres the window unless it has been shown before; true at its first showing.
bool CentreOnFirstShowing(QWidget& window, bool& shownBefore);
// Shows the window, brings it to the front and makes it the active window.
void ShowInFront(QWidget& window);

}  // namespace quorvel::ui
