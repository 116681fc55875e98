// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program draws: their sizes, the porpoise's transparent
// background and grey body, and the icon's net on blue with its catch low left.
#include <QIcon>
#include <QImage>
#include <QTest>

#include "ui/artwork.h"

namespace {

bool IsGrey(QColor c) {
  return qAbs(c.red() - c.green()) <= 12 && qAbs(c.green() - c.blue()) <= 12 && c.value() < 230;
}

}  // namespace

class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  void porpoiseIsGreyOnTransparent() {
    const QImage picture = quorvel::ui::PorpoisePicture().toImage();
    QCOMPARE(picture.size(), QSize(148, 68));
    QVERIFY(picture.hasAlphaChannel());
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        if (c.alpha() < 255) continue;
        ++opaque;
        QVERIFY2(IsGrey(c), qPrintable(QString("colour or white at %1,%2").arg(x).arg(y)));
      }
    }
    // Corners are background; the animal fills a good part of the picture.
    for (QPoint corner : {QPoint(0, 0), QPoint(147, 0), QPoint(0, 67), QPoint(147, 67)})
      QCOMPARE(picture.pixelColor(corner).alpha(), 0);
    QVERIFY(opaque > 148 * 68 / 5);
    QVERIFY(opaque < 148 * 68 * 3 / 4);
  }

  void iconIsANetOnBlueWithACatchLowLeft() {
    const QIcon icon = quorvel::ui::ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage image = icon.pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    int blue = 0, white = 0, dark_low_left = 0, dark_elsewhere = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() > 120 && c.red() < 80) ++blue;
        if (c.red() > 230 && c.green() > 230 && c.blue() > 230) ++white;
        if (c.value() < 50) (x < 20 && y >= 16 ? dark_low_left : dark_elsewhere)++;
      }
    }
    QVERIFY(blue > 32 * 32 / 2);
    QVERIFY(white > 32 * 4);
    QVERIFY(dark_low_left > 10);
    QCOMPARE(dark_elsewhere, 0);
  }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
