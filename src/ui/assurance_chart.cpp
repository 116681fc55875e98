// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/assurance_chart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

#include "model/power_plot.h"
#include "model/uncertainty_figures.h"
#include "ui/reduction_colours.h"

namespace quorvel::ui {

namespace {

// The assurance levels marked on each curve: hauls_50, hauls_80, hauls_90.
constexpr std::size_t FirstMarkedLevel = 1;

// The vertical axis keeps 0 to 100 for every report, with labels every 20 from 0 and one minor
// tick between them.
QValueAxis* PercentAxis() {
  auto* axis = new QValueAxis;
  axis->setTitleText("Assurance (% of the resamples)");
  axis->setRange(0, 100);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(20);
  axis->setMinorTickCount(1);
  axis->setLabelFormat("%d");
  return axis;
}

// Show resets this axis's range and tick interval for each report, so these settings only hold for
// an empty chart.
QValueAxis* SizeAxis() {
  auto* axis = new QValueAxis;
  axis->setTitleText("Trial size (hauls, both groups together)");
  axis->setLabelFormat("%d");
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setMinorTickCount(1);
  axis->setRange(0, 100);
  axis->setTickInterval(20);
  return axis;
}

// Where the curves end: beyond the largest answer of any resample, as the
// power curves end beyond the largest target answer.
std::int32_t RangeOf(const DataUncertaintyReport& uncertainty) {
  // Only evaluable answers that carry a size count; if none does, largest stays 0.
  std::int32_t largest = 0;
  for (const ReductionUncertainty& reduction : uncertainty.result.reductions) {
    for (const ResampleAnswer& answer : reduction.answers) {
      if (answer.evaluable && answer.hauls) largest = std::max(largest, *answer.hauls);
    }
  }
  // The largest size is wrapped as one reached target answer so that PlottedRange, which takes
  // target answers, gives the range; with no size the entry stays unreached.
  std::vector<TargetAnswer> furthest(1);
  if (largest > 0) {
    furthest[0].reached = true;
    furthest[0].hauls = largest;
  }
  return PlottedRange(furthest, 0, uncertainty.maxHauls);
}

// The curve as steps: flat at each share, rising at each answer.
QList<QPointF> StepPoints(const std::vector<AssuranceStep>& steps, std::int32_t range) {
  // Each step adds two points at the same x, the old share and then the new one, which draws a
  // vertical rise. For steps (20, 0.3) and (40, 0.8) with range 100 the points are (0,0), (20,0),
  // (20,0.3), (40,0.3), (40,0.8) and (100,0.8).
  QList<QPointF> points{QPointF(0, 0)};
  double share = 0;
  for (const AssuranceStep& step : steps) {
    points.append(QPointF(step.hauls, share));
    share = step.assurance;
    points.append(QPointF(step.hauls, share));
  }
  // If the last step lies beyond range, the flat end stays at that step's x instead of going back.
  points.append(QPointF(std::max<double>(range, points.back().x()), share));
  return points;
}

}  // namespace

// All series are created once here and only refilled later. There is one level line per marked
// level and one line-plus-marks pair per entry of ReductionColours.
AssuranceChart::AssuranceChart(QWidget* parent) : QChartView(new QChart, parent) {
  setObjectName("AssuranceChart");
  setRenderHint(QPainter::Antialiasing);
  setMinimumSize(480, 320);
  QChart* chart = this->chart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  xAxis_ = SizeAxis();
  QValueAxis* yAxis = PercentAxis();
  chart->addAxis(xAxis_, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  // Each series is attached to both axes. When inLegend is false its legend markers are hidden, so
  // the scatter marks add no legend entry and the three level lines share the first line's entry.
  const auto add = [&](QAbstractSeries* series, bool inLegend) {
    chart->addSeries(series);
    series->attachAxis(xAxis_);
    series->attachAxis(yAxis);
    if (inLegend) return;
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
  };

  for (std::size_t level = FirstMarkedLevel; level < AssuranceLevels.size(); ++level) {
    auto* line = new QLineSeries;
    line->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    line->setName("50, 80 and 90 % assurance");
    add(line, level == FirstMarkedLevel);
    levelLines_.push_back(line);
  }
  for (const QColor& colour : ReductionColours) {
    Curve curve;
    curve.line = new QLineSeries;
    curve.line->setPen(QPen(colour, 2));
    curve.marks = new QScatterSeries;
    curve.marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    curve.marks->setMarkerSize(10);
    curve.marks->setColor(colour);
    curve.marks->setBorderColor(Qt::white);
    add(curve.line, true);
    add(curve.marks, false);
    curves_.push_back(curve);
  }
  Clear(QString());
}

// Clears the points and curve names but keeps the series and axes, so Show can refill them.
void AssuranceChart::Clear(const QString& title) {
  chart()->setTitle(title);
  for (Curve& curve : curves_) {
    curve.line->clear();
    curve.line->setName(QString());
    curve.marks->clear();
  }
  for (QLineSeries* line : levelLines_) line->clear();
}

void AssuranceChart::Show(const DataUncertaintyReport& uncertainty, const std::vector<QString>& reductionNames,
                          const QString& title) {
  Clear(title);
  const std::int32_t range = RangeOf(uncertainty);
  xAxis_->setRange(0, range);
  xAxis_->setTickInterval(TickInterval(range));
  for (std::size_t level = FirstMarkedLevel; level < AssuranceLevels.size(); ++level) {
    const double share = AssuranceLevels[level];
    // Level lines are stored from FirstMarkedLevel on, hence the offset; each spans the whole
    // plotted range.
    levelLines_[level - FirstMarkedLevel]->replace(QList<QPointF>{QPointF(0, share), QPointF(range, share)});
  }
  const std::vector<ReductionUncertainty>& reductions = uncertainty.result.reductions;
  // Curves beyond the number of reductions stay empty; names are matched by index and may be
  // fewer.
  for (std::size_t r = 0; r < curves_.size() && r < reductions.size(); ++r) {
    Curve& curve = curves_[r];
    if (r < reductionNames.size()) curve.line->setName(reductionNames[r]);
    // The curve keeps its legend name but draws nothing.
    if (reductions[r].figures.evaluable == 0) continue;  // no resample to draw
    curve.line->replace(StepPoints(AssuranceCurve(reductions[r].answers), range));
    // Each mark sits on the curve's rise at its size: the share passes the
    // level there.
    for (std::size_t level = FirstMarkedLevel; level < AssuranceLevels.size(); ++level) {
      // An empty haulsAt entry means the share never reached that level, so no mark is placed.
      if (const auto hauls = reductions[r].figures.haulsAt[level]) curve.marks->append(*hauls, AssuranceLevels[level]);
    }
  }
}

// These read back the drawn points, indexed as in ReductionColours.
QList<QPointF> AssuranceChart::CurvePoints(int reduction) const { return curves_.at(reduction).line->points(); }
QList<QPointF> AssuranceChart::Marks(int reduction) const { return curves_.at(reduction).marks->points(); }

}  // namespace quorvel::ui
