// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures the program draws for itself: the porpoise on the main window's
// picture button, and the program icon from the drawing that is also
// installed as the desktop icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quorvel::ui {

// 148 x 68: a grey porpoise at the water surface; where the background
// would be white it is transparent.
QPixmap PorpoisePicture();
// White net meshes on blue, a small dark shape caught near the lower left;
// size x size pixels, the same pixels as the installed icon of that size.
QImage ProgramIconImage(int size);
// The program icon in every size from 16 to 256 pixels.
QIcon ProgramIcon();

}  // namespace quorvel::ui
