// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program icon at one size as a PNG, for the icon theme folders:
//   quorvel-icon-png SIZE FILE.png
// The pixels are those of the window icon, drawn from the same picture.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/artwork.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvel-icon-png SIZE FILE.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "quorvel-icon-png: size %s is not 1 to 1024\n", argv[1]);
    return 2;
  }
  const QImage icon = quorvel::ui::ProgramIconImage(size);
  // The drawing fills the whole square; a clear centre means it did not load.
  if (icon.pixelColor(size / 2, size / 2).alpha() == 0) {
    std::fprintf(stderr, "quorvel-icon-png: the icon drawing did not load\n");
    return 1;
  }
  if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "quorvel-icon-png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
