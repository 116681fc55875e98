// SPDX-License-Identifier: GPL-3.0-or-later
// The assurance curves: for each reduction, the share of the data's
// resamples whose trial size for the target power is at most each size, a
// step line from 0 to 100 %, with the sizes of 50, 80 and 90 % assurance
// marked on it. It shows how far the observer data leave the trial size
// open, beside the power curves' simulation noise.
#pragma once

#include <QChartView>
#include <QPointF>
#include <QString>

#include <vector>

#include "model/power_study.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace quorvel::ui {

class AssuranceChart : public QChartView {
 public:
  explicit AssuranceChart(QWidget* parent = nullptr);

  // No curve; the title says why.
  void Clear(const QString& title);
  // The curves of the resamples' answers, one per reduction, named as given,
  // under the title given.
  void Show(const DataUncertaintyReport& uncertainty, const std::vector<QString>& reductionNames, const QString& title);

  // A reduction's step line (0 to 3) and its marks at 50, 80 and 90 %, as drawn.
  QList<QPointF> CurvePoints(int reduction) const;
  QList<QPointF> Marks(int reduction) const;

 private:
  struct Curve {
    QLineSeries* line = nullptr;
    QScatterSeries* marks = nullptr;
  };

  QValueAxis* xAxis_ = nullptr;
  std::vector<Curve> curves_;
  std::vector<QLineSeries*> levelLines_;  // at 50, 80 and 90 %
};

}  // namespace quorvel::ui
