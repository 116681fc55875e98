// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form_metrics.h"

#include <QWidget>
#include <QtMath>

namespace quorvel::ui {

qreal LayoutScale(const QWidget* widget) {
  const int dpi = widget->logicalDpiY();
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

int Scaled(int pixels, qreal scale) { return qRound(pixels * scale); }

QRect ScaledRect(int left, int top, int width, int height, qreal scale) {
  // Scale the edges rather than the sizes, so that neighbours stay flush.
  const int x0 = Scaled(left, scale);
  const int y0 = Scaled(top, scale);
  return QRect(x0, y0, Scaled(left + width, scale) - x0, Scaled(top + height, scale) - y0);
}

QFont LayoutSansFont(int pixelHeight, qreal scale) {
  QFont font;
  // Fontconfig hands back some face for any name, so the wanted face is
  // listed only after faces that are known to share its widths.
  font.setFamilies({"Liberation Sans", "Arial", "MS Sans Serif", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(qMax(1, Scaled(pixelHeight, scale)));
  return font;
}

}  // namespace quorvel::ui
