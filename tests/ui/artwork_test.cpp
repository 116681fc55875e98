// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the program draws: their sizes, the porpoise's transparent
// background and grey body, and the icon's net on blue with its catch low left
// in every size the desktop asks for.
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

  void iconIsANetOnBlueWithACatchLowLeft_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256}) QTest::newRow(qPrintable(QString::number(size))) << size;
  }

  void iconIsANetOnBlueWithACatchLowLeft() {
    QFETCH(int, size);
    const QIcon icon = quorvel::ui::ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    const int pixels = size * size;
    int blue = 0, light = 0, dark_low_left = 0, dark_elsewhere = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QColor c = image.pixelColor(x, y);
        QCOMPARE(c.alpha(), 255);
        // Blue, or blue with a little twine blended in.
        if (c.blue() - c.red() > 60) ++blue;
        if (c.red() > 180 && c.green() > 180 && c.blue() > 180) ++light;
        if (c.value() < 50) (x < size * 20 / 32 && y >= size / 2 ? dark_low_left : dark_elsewhere)++;
      }
    }
    QVERIFY(blue > pixels / 2);
    // Below 24 pixels the twine is thinner than a pixel: light blue, not white.
    if (size >= 24) QVERIFY(light > pixels / 10);
    QVERIFY(dark_low_left > pixels * 3 / 100);
    QCOMPARE(dark_elsewhere, 0);
  }

  // At 32 pixels the twine runs through pixel centres, so the meshes stay
  // sharp: two diagonal families of whole pixels, eight pixels apart.
  void iconMeshesFallOnTheirPixels() {
    const QImage image = quorvel::ui::ProgramIconImage(32);
    for (QPoint twine : {QPoint(0, 0), QPoint(8, 0), QPoint(5, 3), QPoint(31, 31), QPoint(20, 4)}) {
      const QColor c = image.pixelColor(twine);
      QVERIFY2(c.red() > 230 && c.blue() > 230, qPrintable(QString("no twine at %1,%2").arg(twine.x()).arg(twine.y())));
    }
    for (QPoint mesh : {QPoint(4, 0), QPoint(8, 4), QPoint(1, 4)}) {
      const QColor c = image.pixelColor(mesh);
      QVERIFY2(c.blue() > 120 && c.red() < 80, qPrintable(QString("no mesh at %1,%2").arg(mesh.x()).arg(mesh.y())));
    }
  }
};

QTEST_MAIN(ArtworkTest)
#include "artwork_test.moc"
