// SPDX-License-Identifier: GPL-3.0-or-later
// The power curves window: power against trial size for the four reductions
// of the settings, each with its 95 % band, the target power as a line, and
// the trial size that reaches it marked on each curve and listed under the
// chart; on a second tab, how sure each of those sizes is given the observer
// data (the assurance curves of the data's resamples). It computes in the
// background from a copy of the records, so the windows stay usable and the
// program's generator and boxes are untouched.
#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/model.h"
#include "model/power_study.h"

class QAreaSeries;
class QChart;
class QChartView;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QHBoxLayout;
class QGridLayout;
class QScatterSeries;
class QSpinBox;
class QTabWidget;
class QThread;
class QValueAxis;

namespace quorvel::ui {

class AssuranceChart;

class PowerCurvesWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PowerCurvesWindow(const Model& model, QWidget* parent = nullptr);
  ~PowerCurvesWindow() override;

  // Shows the window in front and computes, unless the curves shown are
  // complete and were computed from the records as they stand now.
  void Open();

  // Where Save picture... writes: a file name ending in .png, .svg or .pdf,
  // or "" when the user gave none. Tests replace the dialog.
  std::function<QString()> chooseFile;
  // Says why a picture could not be written. Tests replace the box.
  std::function<void(const QString&)> reportProblem;
  // The cells' successes in place of the engine's, for the computations
  // started from now on; empty: the engine. Tests put a stub here.
  CellSuccessesAt successesAt;
  // The data uncertainty in place of its computation, for the computations
  // started from now on; empty: the computation itself.
  UncertaintyComputation dataUncertaintyAt;

  // What the window shows, for tests and pictures.
  bool Computing() const { return running_ != nullptr; }
  bool Complete() const { return complete_; }
  // The curve of a reduction (0 to 3) and its band, as drawn.
  QList<QPointF> CurvePoints(int reduction) const;
  QList<QPointF> BandLow(int reduction) const;
  QList<QPointF> BandHigh(int reduction) const;
  // The answer marked on a reduction's curve; empty when not reached.
  QList<QPointF> AnswerMark(int reduction) const;
  // The lines listed under the chart, one per reduction.
  QStringList AnswerTexts() const;
  // The sentence under them when the data hold few hauls with catches; "" otherwise.
  QString FewCatchesText() const;
  // A reduction's assurance curve and its marks at 50, 80 and 90 %, as drawn.
  QList<QPointF> AssurancePoints(int reduction) const;
  QList<QPointF> AssuranceMarks(int reduction) const;
  QString AssuranceTitle() const;
  QString StatusText() const;
  // Milliseconds from the start of the last computation to the end.
  qint64 LastComputeMilliseconds() const { return lastMilliseconds_; }

  // Saves the chart on the tab shown as the file name's suffix says; false
  // when it cannot.
  bool SavePicture(const QString& fileName);

  // The curves on show with what they were computed from, once complete;
  // nothing while computing or after a cancel. A report takes them when
  // they were computed from the records as they stand.
  struct ShownCurves {
    PowerStudyRequest request;
    PowerStudyResult result;
  };
  std::optional<ShownCurves> CompleteCurves() const;

 signals:
  // A computation has ended, completed, cancelled or failed.
  void ComputationEnded();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  struct Run;
  struct Curve {
    QLineSeries* line = nullptr;
    QLineSeries* low = nullptr;
    QLineSeries* high = nullptr;
    QAreaSeries* band = nullptr;
    QScatterSeries* mark = nullptr;
    QLineSeries* range = nullptr;  // the sizes the intervals cannot tell from the answer
    QLabel* swatch = nullptr;
    QLabel* answer = nullptr;
  };

  QChartView* CreateCurvesChart();
  QGridLayout* CreateAnswerList();
  QHBoxLayout* CreateSettingsRow();
  QHBoxLayout* CreateProgressRow();
  QTabWidget* CreateTabs();

  PowerRecords RecordsNow() const;
  PowerStudyRequest RequestNow() const;
  void Start();
  PowerStudyHooks HooksFor(const std::shared_ptr<Run>& run);
  void Cancel();
  void ClearCurves();
  void ShowAnswers(const PowerStudyResult& answers);
  void AddPoints(const std::vector<CurvePoint>& points);
  void ShowProgress(int done, int total);
  void ShowResamplesDone(int done, int total);
  void ShowUncertainty(const DataUncertaintyReport& uncertainty);
  void Finish(const std::shared_ptr<Run>& run, const QString& failure,
              const std::optional<DataUncertaintyReport>& uncertainty);
  void SetRange(std::int32_t largest);
  double ShownTarget() const;
  void MoveTargetLine();
  void SettingChanged();
  void SaveChosenPicture();
  QString PercentText(double percent) const;
  QString ReductionText(float effect) const;
  QString AnswerText(float effect, const TargetAnswer& answer, std::int32_t maxHauls) const;
  QString AssuranceText(const ReductionUncertainty& reduction, std::int32_t maxHauls) const;

  const Model& model_;
  QTabWidget* tabs_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* view_ = nullptr;
  AssuranceChart* assurance_ = nullptr;
  QValueAxis* xAxis_ = nullptr;
  QValueAxis* yAxis_ = nullptr;
  QLineSeries* targetLine_ = nullptr;
  std::vector<Curve> curves_;
  QLabel* fewCatches_ = nullptr;
  QDoubleSpinBox* targetBox_ = nullptr;
  QSpinBox* trialsBox_ = nullptr;
  QSpinBox* largestBox_ = nullptr;
  QSpinBox* resamplesBox_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;

  std::shared_ptr<Run> running_;
  std::vector<QThread*> threads_;           // ended ones are deleted as they end
  std::optional<PowerStudyRequest> shown_;  // what the curves on show were asked with
  PowerStudyResult shownResult_;            // the answers and points on show
  bool complete_ = false;
  qint64 lastMilliseconds_ = 0;
  bool shownBefore_ = false;
};

}  // namespace quorvel::ui
