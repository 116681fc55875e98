// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace quorvel::ui {
namespace {

constexpr int PictureWidth = 148;
constexpr int PictureHeight = 68;
constexpr qreal WaterLine = 46;

QPainterPath PorpoiseBody() {
  // The back arches out of the water from the tail stock (left) to the
  // blunt head (right); the water line closes the shape.
  QPainterPath body;
  body.moveTo(14, WaterLine);
  body.cubicTo(30, 30, 58, 19, 88, 20);
  body.cubicTo(104, 21, 118, 25, 126, 32);
  body.cubicTo(132, 37, 131, 42, 126, 44);
  body.lineTo(121, WaterLine);
  body.closeSubpath();
  return body;
}

QPainterPath DorsalFin() {
  // A porpoise's fin is low and triangular, not hooked.
  QPainterPath fin;
  fin.moveTo(54, 24);
  fin.lineTo(70, 7);
  fin.quadTo(74, 8, 75, 12);
  fin.quadTo(74, 18, 78, 21);
  fin.closeSubpath();
  return fin;
}

void DrawWater(QPainter& painter) {
  const QColor wave(120, 120, 120);
  const QColor ripple(165, 165, 165);
  // The surface: a long wave line broken where the animal comes through.
  QPainterPath surface;
  surface.moveTo(2, WaterLine + 1);
  for (qreal x = 2; x < 146; x += 12) {
    surface.quadTo(x + 3, WaterLine - 1, x + 6, WaterLine + 1);
    surface.quadTo(x + 9, WaterLine + 3, x + 12, WaterLine + 1);
  }
  painter.setPen(QPen(wave, 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(surface);
  // Ripples spreading from the animal and a little spray at its head.
  painter.setPen(QPen(ripple, 1.0));
  painter.drawArc(QRectF(4, WaterLine + 4, 40, 6), 0, 180 * 16);
  painter.drawArc(QRectF(100, WaterLine + 4, 42, 6), 0, 180 * 16);
  painter.drawArc(QRectF(30, WaterLine + 11, 88, 8), 0, 180 * 16);
  painter.drawLine(QPointF(12, WaterLine + 17), QPointF(34, WaterLine + 17));
  painter.drawLine(QPointF(112, WaterLine + 16), QPointF(138, WaterLine + 16));
  painter.drawLine(QPointF(131, 38), QPointF(137, 35));
  painter.drawLine(QPointF(132, 42), QPointF(139, 41));
}

}  // namespace

QPixmap PorpoisePicture() {
  QPixmap picture(PictureWidth, PictureHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient shade(0, 18, 0, WaterLine);
  shade.setColorAt(0.0, QColor(78, 78, 82));
  shade.setColorAt(0.6, QColor(118, 118, 122));
  shade.setColorAt(1.0, QColor(176, 176, 180));
  painter.setPen(QPen(QColor(60, 60, 64), 1.2));
  painter.setBrush(shade);
  painter.drawPath(DorsalFin());
  painter.drawPath(PorpoiseBody());

  // Eye, mouth line and blowhole.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 40, 44));
  painter.drawEllipse(QPointF(116, 33), 1.6, 1.6);
  painter.setPen(QPen(QColor(60, 60, 64), 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(QRectF(112, 36, 18, 6), 200 * 16, 110 * 16);
  painter.drawLine(QPointF(100, 22), QPointF(103, 22));

  DrawWater(painter);
  return picture;
}

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer drawing(QStringLiteral(":/icons/io.github.quorvel.Quorvel.svg"));
  QPainter painter(&image);
  drawing.render(&painter);
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}

}  // namespace quorvel::ui
