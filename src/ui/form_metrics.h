// SPDX-License-Identifier: GPL-3.0-or-later
// The windows are laid out in pixels for a 96 dots-per-inch screen and in
// the fonts of that layout; these scale the layout to the screen the window
// is on and pick a face of similar metrics where the layout's face is
// missing.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace quorvel::ui {

// Logical dots per inch of the widget's screen over 96 (1 on a 96 dpi screen).
qreal LayoutScale(const QWidget* widget);
int Scaled(int pixels, qreal scale);
QRect ScaledRect(int left, int top, int width, int height, qreal scale);
// The layout's sans-serif face at a character height given in 96 dpi pixels.
QFont LayoutSansFont(int pixelHeight, qreal scale);

}  // namespace quorvel::ui
