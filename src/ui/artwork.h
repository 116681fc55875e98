// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures the program draws for itself: the porpoise on the main window's
// picture button and the program icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvel::ui {

// 148 x 68: a grey porpoise at the water surface; where the background
// would be white it is transparent.
QPixmap PorpoisePicture();
// 32 x 32: white net meshes on blue, a small dark shape caught near the
// lower left.
QIcon ProgramIcon();

}  // namespace quorvel::ui
