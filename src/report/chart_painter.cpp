// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace quorvel::report {

namespace {

// Opacity runs from 0 to 1 and becomes the colour's alpha; marks that give no opacity are drawn
// opaque.
QColor ColourOf(Rgb rgb, double opacity = 1) {
  QColor colour(rgb.red, rgb.green, rgb.blue);
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

// Copies the points in order; an empty vector gives an empty polygon.
QPolygonF PolygonOf(const std::vector<ChartPoint>& points) {
  QPolygonF polygon;
  for (const ChartPoint& point : points) polygon << QPointF(point.x, point.y);
  return polygon;
}

// Visitor over Mark: each alternative sets its own pen and brush before drawing, so no mark
// depends on what the one before it left on the painter.
struct PainterMark {
  QPainter& painter;
  void operator()(const PolyLine& line) const {
    QPen pen(ColourOf(line.stroke.colour), line.stroke.width);
    pen.setJoinStyle(Qt::RoundJoin);
    // Qt measures dash lengths in pen widths, so dividing by the width keeps dashes 4 and gaps 3
    // picture units long at any stroke width; a 2-wide line gets the pattern {2, 1.5}.
    if (line.stroke.dashed) pen.setDashPattern({4 / line.stroke.width, 3 / line.stroke.width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(PolygonOf(line.points));
  }
  void operator()(const Area& area) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(area.colour, area.opacity));
    painter.drawPolygon(PolygonOf(area.points));
  }
  void operator()(const Dot& dot) const {
    // A thin white rim sets each dot apart from a line of the same colour beneath it.
    painter.setPen(QPen(Qt::white, 0.8));
    painter.setBrush(ColourOf(dot.colour));
    painter.drawEllipse(QPointF(dot.at.x, dot.at.y), dot.radius, dot.radius);
  }
  void operator()(const Label& label) const {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is in the picture's units, which the painter's scale maps
    // onto the device: a font of that many device units before the scale.
    font.setPointSizeF(label.size * 72.0 / painter.device()->logicalDpiY());
    font.setBold(label.bold);
    const QString text = QString::fromStdString(label.text);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0x22, 0x22, 0x22));
    // Moving the origin to the anchor point first makes the rotation turn the text about that
    // point, and the anchor offset below then runs along the text's own direction.
    painter.translate(label.at.x, label.at.y);
    if (label.upright) painter.rotate(-90);
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    double x = 0;
    if (label.anchor == Anchor::Middle) x = -width / 2;
    if (label.anchor == Anchor::End) x = -width;
    painter.drawText(QPointF(x, 0), text);
    painter.restore();
  }
};

}  // namespace

void PaintPicture(QPainter& painter, const Picture& picture, const QRectF& place) {
  if (picture.width <= 0 || picture.height <= 0) return;
  // The smaller of the two ratios fits the whole picture inside place; a 480 × 240 picture in a
  // 600 × 400 rect scales by min(1.25, 1.67) = 1.25, filling the width and leaving 100 below.
  const double scale = std::min(place.width() / picture.width, place.height() / picture.height);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(place.topLeft());
  painter.scale(scale, scale);
  for (const Mark& mark : picture.marks) std::visit(PainterMark{painter}, mark);
  painter.restore();
}

}  // namespace quorvel::report
