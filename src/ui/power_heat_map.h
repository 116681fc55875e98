// SPDX-License-Identifier: GPL-3.0-or-later
// The reduction x size map drawn as a heat map: one square per size (rows,
// the smallest at the bottom) and reduction (columns), its colour the power;
// a colour legend beside it; the target's contour drawn as a line between
// the squares that reach the target and those that do not; a ring in the
// square of the least detectable reduction of each size (a dotted line
// through them when the squares are too thin for rings); and each square's
// figure and interval on hover.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "model/power_map.h"
#include "model/power_target.h"

namespace quorvel::ui {

// The colour of a power in percent, 0 to 100: from a dark blue through
// green to yellow, so that more power reads lighter, also in grey print.
QColor PowerColour(double percent);

class PowerHeatMap : public QWidget {
  Q_OBJECT

 public:
  explicit PowerHeatMap(QWidget* parent = nullptr);

  // The map to draw and the target its contour and marks are for; with
  // the user's decimal separator for the figures.
  void SetMap(const PowerMap& map, const TargetPower& target, const QString& separator);
  void Clear();
  bool HasMap() const { return map_.has_value(); }
  const std::optional<PowerMap>& Map() const { return map_; }

  // Where the square of size row `size` and reduction column `effect` lies.
  QRectF SquareRect(std::size_t size, std::size_t effect) const;
  // What hovering over that square shows: "600 hauls, 40 %: power 83.0 %
  // (78.3 to 87.0)", or the cell's error.
  QString SquareText(std::size_t size, std::size_t effect) const;
  // Whether the square reaches the target, as the target search decides.
  bool Reaches(std::size_t size, std::size_t effect) const;

  QSize sizeHint() const override { return {640, 420}; }
  QSize minimumSizeHint() const override { return {320, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRectF GridArea() const;
  std::optional<std::pair<std::size_t, std::size_t>> SquareAt(const QPointF& point) const;
  void PaintAxes(QPainter& painter, const QRectF& area) const;
  void PaintLegend(QPainter& painter, const QRectF& area) const;
  void PaintContour(QPainter& painter) const;
  void PaintMarks(QPainter& painter) const;
  bool RingsFit() const;
  std::vector<std::size_t> LabelledSizes(const QRectF& area) const;

  std::optional<PowerMap> map_;
  std::optional<TargetPower> target_;
  QString separator_ = QStringLiteral(".");
};

}  // namespace quorvel::ui
