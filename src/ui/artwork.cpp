#include "ui/artwork.h"

namespace quorvel::ui {

QPixmap PorpoisePicture() {
  QPixmap picture(148, 68);
  picture.fill(Qt::transparent);
  return picture;
}

QIcon ProgramIcon() {
  QPixmap icon(32, 32);
  icon.fill(Qt::blue);
  return QIcon(icon);
}

}  // namespace quorvel::ui
