// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/power_heat_map.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

#include "model/power_plot.h"
#include "ui/picture_lines.h"

namespace quorvel::ui {

namespace {

// Room around the squares: the sizes on the left, the reductions below,
// the colour legend on the right.
constexpr qreal LeftRoom = 64;
// Leaves room below the grid for the reduction labels, drawn 2 pixels under it, and the axis
// title, drawn 18 pixels under it and 16 high.
constexpr qreal BottomRoom = 40;
constexpr qreal TopRoom = 10;
// Holds the legend bar, 14 pixels right of the grid, its tick labels, and the target and
// least-detectable entries, whose text may be up to RightRoom wide.
constexpr qreal RightRoom = 140;
constexpr qreal LegendBarWidth = 14;
// LabelStride doubles this gap, so neighbouring written labels sit at least twice this far apart.
constexpr qreal LeastLabelGap = 16;    // pixels between two labels of an axis
// RingsFit compares the shorter side of a square with this value; below it, marks become a dotted
// line.
constexpr qreal LeastRingSquare = 10;  // the smallest square a ring is drawn in

// `at` is a power in percent, 0 to 100; the legend's gradient takes it as at / 100.
struct Stop {
  double at;
  QColor colour;
};
// The stops must rise in `at`, because PowerColour takes the first stop at or above the power as
// the upper end of its blend.
const std::array<Stop, 5> ColourStops = {{{0, QColor(0x44, 0x01, 0x54)},
                                          {25, QColor(0x3b, 0x52, 0x8b)},
                                          {50, QColor(0x21, 0x91, 0x8c)},
                                          {75, QColor(0x5e, 0xc9, 0x62)},
                                          {100, QColor(0xfd, 0xe7, 0x25)}}};
// Fills squares whose cell has no estimate.
const QColor NoFigureColour(0xc8, 0xc8, 0xc8);

// Every how many labels one is written, so that they do not overlap.
std::size_t LabelStride(std::size_t labels, qreal length) {
  // `each` is the pixels one label gets; the stride is ceil(2 * LeastLabelGap / each). Example: 20
  // labels over 200 pixels gives each 10 and ceil(3.2) = 4, so every fourth label is written. Zero
  // labels or a zero length still give a stride of at least 1.
  if (labels == 0) return 1;
  const qreal each = length / static_cast<qreal>(labels);
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(LeastLabelGap * 2 / std::max(each, 0.001))));
}

}  // namespace

// Clamps the power, finds the stops on either side and blends each channel linearly. Example: 60 %
// lies between the stops at 50 and 75, so part is 0.4, and red runs from 0x21 (33) toward 0x5e
// (94): 33 + 61 * 0.4 = 57.4, rounded to 57. At 0 % part is 0, so the first colour results.
QColor PowerColour(double percent) {
  const double p = std::clamp(percent, 0.0, 100.0);
  for (std::size_t i = 1; i < ColourStops.size(); ++i) {
    if (p > ColourStops[i].at) continue;
    const Stop& low = ColourStops[i - 1];
    const Stop& high = ColourStops[i];
    const double part = (p - low.at) / (high.at - low.at);
    const auto mix = [part](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * part)); };
    return QColor(mix(low.colour.red(), high.colour.red()), mix(low.colour.green(), high.colour.green()),
                  mix(low.colour.blue(), high.colour.blue()));
  }
  return ColourStops.back().colour;
}

// paintEvent fills the whole widget with white first, so Qt need not clear the background before
// painting.
PowerHeatMap::PowerHeatMap(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Keeps copies of the map and target; an empty separator falls back to ".". update() only
// schedules a repaint.
void PowerHeatMap::SetMap(const PowerMap& map, const TargetPower& target, const QString& separator) {
  map_ = map;
  target_ = target;
  separator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
  update();
}

// The target stays set; with no map, paintEvent draws the placeholder sentence.
void PowerHeatMap::Clear() {
  map_.reset();
  update();
}

// The widget less its margins, at least 1 pixel each way so square sizes never divide by zero.
// Example: a 640 x 420 widget gives a 436 x 370 area at (64, 10).
QRectF PowerHeatMap::GridArea() const {
  return QRectF(LeftRoom, TopRoom, std::max<qreal>(1, width() - LeftRoom - RightRoom),
                std::max<qreal>(1, height() - TopRoom - BottomRoom));
}

// Row `size` counts up from the bottom of the area. Example: 10 rows in a 370-pixel area from y 10
// to 380 are 37 high, so row 0 has its top at 380 - 37 = 343. With no map, or an empty one, the
// rect is empty.
QRectF PowerHeatMap::SquareRect(std::size_t size, std::size_t effect) const {
  if (!map_ || map_->points.empty() || map_->effects.empty()) return {};
  const QRectF area = GridArea();
  const qreal w = area.width() / static_cast<qreal>(map_->effects.size());
  const qreal h = area.height() / static_cast<qreal>(map_->points.size());
  // The smallest size at the bottom, as on the curves' axis.
  const qreal top = area.bottom() - h * static_cast<qreal>(size + 1);
  return QRectF(area.left() + w * static_cast<qreal>(effect), top, w, h);
}

// Reverses SquareRect: the column from the distance from the left edge, the row from the distance
// from the bottom. Returns (row, column).
std::optional<std::pair<std::size_t, std::size_t>> PowerHeatMap::SquareAt(const QPointF& point) const {
  if (!map_ || map_->points.empty() || map_->effects.empty()) return std::nullopt;
  const QRectF area = GridArea();
  if (!area.contains(point)) return std::nullopt;
  const auto effect =
      static_cast<std::size_t>((point.x() - area.left()) / area.width() * static_cast<qreal>(map_->effects.size()));
  const auto fromBottom =
      static_cast<std::size_t>((area.bottom() - point.y()) / area.height() * static_cast<qreal>(map_->points.size()));
  // contains() includes the right and bottom edges, where the division gives the full count; min()
  // keeps such points in the last row or column.
  return std::make_pair(std::min(fromBottom, map_->points.size() - 1), std::min(effect, map_->effects.size() - 1));
}

// A cell without an estimate never reaches. ReachesTarget decides from the successes and trials,
// not from the power figure. at() throws for a row or column out of range.
bool PowerHeatMap::Reaches(std::size_t size, std::size_t effect) const {
  if (!map_ || !target_) return false;
  const std::optional<PowerEstimate>& estimate = map_->points.at(size).values.at(effect).estimate;
  return estimate && ReachesTarget(estimate->successes, estimate->trials, *target_);
}

// The header uses the column's percent, then either the cell's error text or the power and
// interval to one decimal, with the user's separator.
QString PowerHeatMap::SquareText(std::size_t size, std::size_t effect) const {
  if (!map_) return {};
  const CurvePoint& point = map_->points.at(size);
  const CurveValue& value = point.values.at(effect);
  const QString where = QStringLiteral("%1 hauls, %2 %: ").arg(point.hauls).arg(map_->percents.at(effect));
  if (!value.estimate) return where + QString::fromStdString(value.error);
  const auto figure = [this](double percent) {
    QString text = QString::number(percent, 'f', 1);
    text.replace(u'.', separator_);
    return text;
  };
  return where + QStringLiteral("power %1 % (%2 to %3)")
                     .arg(figure(value.estimate->power), figure(value.estimate->low), figure(value.estimate->high));
}

// Drawing order matters: squares, then the wash for a disabled widget, then contour and marks.
// That order keeps the contour and marks unwashed. Axes and legend come last.
void PowerHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!map_ || map_->points.empty() || map_->effects.empty()) {
    painter.setPen(Qt::darkGray);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No map yet: choose the ranges and compute it."));
    return;
  }
  for (std::size_t size = 0; size < map_->points.size(); ++size) {
    for (std::size_t effect = 0; effect < map_->effects.size(); ++effect) {
      const std::optional<PowerEstimate>& estimate = map_->points[size].values[effect].estimate;
      // Squares overlap by a hair so that no seam shows between them.
      painter.fillRect(SquareRect(size, effect).adjusted(0, 0, 0.5, 0.5),
                       estimate ? PowerColour(estimate->power) : NoFigureColour);
    }
  }
  // Out of date: washed out, so that it does not pass for the records' map.
  if (!isEnabled()) painter.fillRect(GridArea(), QColor(255, 255, 255, 120));
  painter.setRenderHint(QPainter::Antialiasing);
  PaintContour(painter);
  PaintMarks(painter);
  const QRectF area = GridArea();
  PaintAxes(painter, area);
  PaintLegend(painter, area);
}

// Each square is compared with its right neighbour and with the row above it. Where only one of
// the two reaches, their shared edge is added, so each boundary edge enters the path once.
void PowerHeatMap::PaintContour(QPainter& painter) const {
  if (!target_) return;
  // The edges between a square that reaches the target and one that does not.
  QPainterPath contour;
  for (std::size_t size = 0; size < map_->points.size(); ++size) {
    for (std::size_t effect = 0; effect < map_->effects.size(); ++effect) {
      const QRectF square = SquareRect(size, effect);
      const bool reaches = Reaches(size, effect);
      if (effect + 1 < map_->effects.size() && reaches != Reaches(size, effect + 1)) {
        contour.moveTo(square.topRight());
        contour.lineTo(square.bottomRight());
      }
      // Row size + 1 lies above, so the shared edge is this square's top.
      if (size + 1 < map_->points.size() && reaches != Reaches(size + 1, effect)) {
        contour.moveTo(square.topLeft());
        contour.lineTo(square.topRight());
      }
    }
  }
  // A wide black stroke under a narrow white one gives a white line with a black rim, visible on
  // any colour.
  painter.strokePath(contour, QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap));
  painter.strokePath(contour, QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
}

// Every square has the same size, so square (0, 0) stands for all. The legend calls this too, so
// its sample matches the map's marks.
bool PowerHeatMap::RingsFit() const {
  const QRectF square = SquareRect(0, 0);
  return std::min(square.width(), square.height()) >= LeastRingSquare;
}

// A row's mark goes in the column whose percent exactly equals detectable[size]. Rows with no
// value or no matching column set `broken`, so the dotted line does not bridge them.
void PowerHeatMap::PaintMarks(QPainter& painter) const {
  // Rings, open in the middle so that the square's colour still shows; on
  // squares too thin for a ring, a dotted line through their centres.
  QPainterPath line;
  bool broken = true;
  // Stops at the shorter of detectable and points.
  for (std::size_t size = 0; size < map_->detectable.size() && size < map_->points.size(); ++size) {
    const auto column = map_->detectable[size]
                            ? std::find(map_->percents.begin(), map_->percents.end(), *map_->detectable[size])
                            : map_->percents.end();
    if (column == map_->percents.end()) {
      broken = true;
      continue;
    }
    const QRectF square = SquareRect(size, static_cast<std::size_t>(column - map_->percents.begin()));
    if (RingsFit()) {
      // Example: a 37 x 43 square gives a ring of radius 0.32 * 37 = 11.8.
      const qreal radius = std::min(square.width(), square.height()) * 0.32;
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(Qt::black, 3));
      painter.drawEllipse(square.center(), radius, radius);
      painter.setPen(QPen(Qt::white, 1.5));
      painter.drawEllipse(square.center(), radius, radius);
    } else {
      // moveTo starts a new subpath at this centre; the next row's lineTo joins on from here.
      if (broken) line.moveTo(square.center());
      line.lineTo(square.center());
      broken = false;
    }
  }
  painter.strokePath(line, QPen(Qt::black, 3.5));
  painter.strokePath(line, QPen(Qt::white, 2, Qt::DotLine));
}

// Starts from TickInterval of the largest size and doubles the interval, at most 12 times. It
// stops once at least two rows are labelled or the interval passes the largest size. A row is
// labelled only if its hauls are a multiple of the interval and it lies LeastLabelGap above the
// last label. points.back() needs a row, which paintEvent ensures.
std::vector<std::size_t> PowerHeatMap::LabelledSizes(const QRectF& area) const {
  // Sizes on the axis's ticks, as on the curves' axis, as far apart as a label needs.
  const std::vector<CurvePoint>& points = map_->points;
  const qreal rowHeight = area.height() / static_cast<qreal>(points.size());
  std::int32_t tick = TickInterval(points.back().hauls);
  std::vector<std::size_t> labelled;
  for (int tries = 0; tries < 12; ++tries, tick *= 2) {
    labelled.clear();
    qreal last = -LeastLabelGap;
    for (std::size_t size = 0; size < points.size(); ++size) {
      const qreal at = rowHeight * (static_cast<qreal>(size) + 0.5);
      if (points[size].hauls % tick != 0 || at - last < LeastLabelGap) continue;
      labelled.push_back(size);
      last = at;
    }
    if (labelled.size() >= 2 || tick > points.back().hauls) break;
  }
  if (labelled.size() >= 2) return labelled;
  // Sizes off every tick: every so many rows, the smallest first.
  labelled.clear();
  // Half the height makes the stride ceil(64 * rows / height). Example: 30 rows in 370 pixels
  // gives ceil(5.19) = 6, every sixth row from row 0.
  const std::size_t stride = LabelStride(points.size(), area.height() / 2);
  for (std::size_t size = 0; size < points.size(); size += stride) labelled.push_back(size);
  return labelled;
}

// Size labels are right-aligned in the left room on the row's centre, with a 4-pixel tick.
// Reduction labels start at column 0 and skip by a stride.
void PowerHeatMap::PaintAxes(QPainter& painter, const QRectF& area) const {
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(11);
  painter.setFont(font);
  for (const std::size_t size : LabelledSizes(area)) {
    const QRectF square = SquareRect(size, 0);
    painter.drawText(QRectF(0, square.center().y() - 8, LeftRoom - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(map_->points[size].hauls));
    painter.drawLine(QPointF(area.left() - 4, square.center().y()), QPointF(area.left(), square.center().y()));
  }
  const std::size_t effectStride = LabelStride(map_->effects.size(), area.width());
  for (std::size_t effect = 0; effect < map_->effects.size(); effect += effectStride) {
    const QRectF square = SquareRect(0, effect);
    painter.drawText(QRectF(square.center().x() - 20, area.bottom() + 2, 40, 14), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(map_->percents[effect]));
  }
  painter.drawText(QRectF(area.left(), area.bottom() + 18, area.width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Reduction (%)"));
  painter.save();
  // Rotating about (10, centre of the grid) writes the size title upward along the left edge.
  painter.translate(10, area.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-area.height() / 2, -8, area.height(), 16), Qt::AlignCenter,
                   QStringLiteral("Trial size (hauls)"));
  painter.restore();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(area);
}

// The bar runs from 0 % at the bottom to 100 % at the top, with the same stops as PowerColour, so
// its colours match the squares. It is at least 40 high and otherwise leaves 90 pixels for the
// entries beneath.
void PowerHeatMap::PaintLegend(QPainter& painter, const QRectF& area) const {
  const QRectF bar(area.right() + 14, area.top() + 16, LegendBarWidth, std::max<qreal>(40, area.height() - 90));
  QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
  for (const Stop& stop : ColourStops) gradient.setColorAt(stop.at / 100, stop.colour);
  painter.fillRect(bar, gradient);
  painter.setPen(Qt::black);
  painter.drawRect(bar);
  painter.drawText(QRectF(bar.left() - 6, area.top(), RightRoom, 14), Qt::AlignLeft, QStringLiteral("Power (%)"));
  for (int percent = 0; percent <= 100; percent += 20) {
    const qreal y = bar.bottom() - bar.height() * percent / 100;
    painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 4, y));
    painter.drawText(QRectF(bar.right() + 6, y - 7, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(percent));
  }
  // The target line and least-detectable entries need a target.
  if (!target_) return;
  const qreal y = bar.bottom() + 16;
  painter.setPen(QPen(Qt::black, 4));
  painter.drawLine(QPointF(bar.left(), y), QPointF(bar.left() + 18, y));
  painter.setPen(QPen(Qt::white, 2));
  painter.drawLine(QPointF(bar.left(), y), QPointF(bar.left() + 18, y));
  painter.setPen(Qt::black);
  painter.drawText(QRectF(bar.left() + 22, y - 7, RightRoom, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("target %1 %").arg(ShortNumberText(target_->Nearest(), separator_)));
  // The sample mark is a ring or a dotted line, as RingsFit chooses for the map itself.
  const QPointF ring(bar.left() + 9, y + 20);
  if (RingsFit()) {
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(ring, 5, 5);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(ring, 5, 5);
  } else {
    painter.setPen(QPen(Qt::black, 3.5));
    painter.drawLine(ring - QPointF(9, 0), ring + QPointF(9, 0));
    painter.setPen(QPen(Qt::white, 2, Qt::DotLine));
    painter.drawLine(ring - QPointF(9, 0), ring + QPointF(9, 0));
  }
  painter.setPen(Qt::black);
  painter.drawText(QRectF(bar.left() + 22, y + 13, RightRoom, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("least detectable"));
}

// Over a square the tooltip shows SquareText; elsewhere it hides any tooltip and ignores the
// event. Tooltip events return true either way.
bool PowerHeatMap::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const auto square = SquareAt(help->pos())) {
      QToolTip::showText(help->globalPos(), SquareText(square->first, square->second), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace quorvel::ui
