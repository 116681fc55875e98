// SPDX-License-Identifier: GPL-3.0-or-later
// The power curves window: power against trial size for the four reductions
// of the settings, each with its 95 % band, the target power as a line, and
// the trial size that reaches it marked on each curve and listed under the
// chart; on a second tab, how sure each of those sizes is given the observer
// data (the assurance curves of the data's resamples); on a third, which
// reductions each size can detect and how the size moves with the bycatch
// rate and its clumping. It computes in the background from a copy of the
// records, so the windows stay usable and the program's generator and boxes
// are untouched.
#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/model.h"
#include "model/field_units.h"
#include "model/power_study.h"
#include "ui/chart_picture.h"

class QAbstractAxis;
class QAreaSeries;
class QChart;
class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QLogValueAxis;
class QProgressBar;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QTabWidget;
class QThread;
class QTimer;
class QValueAxis;

namespace quorvel::ui {

class AssuranceChart;
class SensitivityTab;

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
  // The curves on show no longer match the records or the window's boxes,
  // or are not complete: "Out of date: Recompute" is offered.
  bool OutOfDate() const;
  // The size axis is logarithmic.
  bool LogarithmicSizes() const;
  // What the saved picture says around the chart.
  PictureTexts PictureTextsNow() const;
  // The legend's entries, as on the screen (the picture names the answers).
  QStringList LegendNames() const;
  // Milliseconds from the start of the last computation to the end.
  qint64 LastComputeMilliseconds() const { return lastMilliseconds_; }

  // The Sensitivity tab, whose maps use this window's trials and target.
  SensitivityTab& Sensitivity() const { return *sensitivity_; }

  // Saves the chart as the file name's suffix says, with its title, the
  // answers in the legend and a line on the data set; false when it cannot.
  bool SavePicture(const QString& fileName);
  // Looks whether the records still match the curves on show; the window
  // does so by itself a few times a second while it is shown.
  void Follow();

  // The curves on show with what they were computed from, once complete;
  // nothing while computing or after a cancel. The Sensitivity tab's maps
  // join the request and the result when they were computed with the same
  // records, trials and target; the field rates are the boxes' now. A
  // report takes them when they were computed from the records as they
  // stand.
  struct ShownCurves {
    PowerStudyRequest request;
    PowerStudyResult result;
    std::optional<FieldRates> fieldRates;
  };
  std::optional<ShownCurves> CompleteCurves() const;

 signals:
  // A computation has ended, completed, cancelled or failed.
  void ComputationEnded();

 protected:
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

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

  // What the chart shows: the request it was asked with, the answers (with
  // the curve's range), the points so far and the test as the main window
  // named it.
  struct Shown {
    PowerStudyRequest request;
    std::optional<PowerStudyResult> answers;
    std::vector<CurvePoint> points;
    QString test;
    std::optional<DataUncertaintyReport> uncertainty;
  };

  PowerRecords RecordsNow() const;
  PowerStudyRequest RequestNow() const;
  void Start();
  void StartRun(bool answersOnly);
  void Cancel();
  void ClearCurves();
  void Redraw();
  void ShowAnswers(const PowerStudyResult& answers);
  void WriteAnswers();
  void AddPoints(const std::vector<CurvePoint>& points);
  void ShowProgress(int done, int total);
  void ShowResamplesDone(int done, int total);
  void ShowUncertainty(const DataUncertaintyReport& uncertainty);
  PowerStudyHooks HooksFor(const std::shared_ptr<Run>& run);
  void Finish(const std::shared_ptr<Run>& run, const QString& failure,
              const std::optional<DataUncertaintyReport>& uncertainty);
  void FinishAnswersOnly(const Run& run, const std::optional<DataUncertaintyReport>& uncertainty);
  void SetRange(std::int32_t largest);
  double ShownTarget() const;
  void MoveTargetLine();
  void SettingChanged();
  void TargetChanged();
  bool CurvesCoverTarget(const TargetPower& target) const;
  void ChooseScale(const PowerStudyResult& answers);
  void SetScale(bool logarithmic);
  QAbstractAxis* SizeAxis() const;
  void SaveChosenPicture();
  QString PercentText(double percent) const;
  QString NumberText(double value) const;
  QString ReductionText(float effect) const;
  QString AnswerText(float effect, const TargetAnswer& answer, std::int32_t maxHauls) const;
  QString AssuranceText(const ReductionUncertainty& reduction, std::int32_t maxHauls) const;
  QString RangeNoteText() const;

  const Model& model_;
  QChart* chart_ = nullptr;
  QChartView* view_ = nullptr;
  QValueAxis* xAxis_ = nullptr;
  QLogValueAxis* logAxis_ = nullptr;
  QValueAxis* yAxis_ = nullptr;
  QLineSeries* targetLine_ = nullptr;
  std::vector<Curve> curves_;
  AssuranceChart* assurance_ = nullptr;
  QLabel* fewCatches_ = nullptr;
  QSpinBox* resamplesBox_ = nullptr;
  QDoubleSpinBox* targetBox_ = nullptr;
  QSpinBox* trialsBox_ = nullptr;
  QSpinBox* largestBox_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* recomputeButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* rangeNote_ = nullptr;
  QCheckBox* logBox_ = nullptr;
  QLineEdit* haulsPerDayBox_ = nullptr;
  QLineEdit* costPerDayBox_ = nullptr;
  QLabel* fieldProblem_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  SensitivityTab* sensitivity_ = nullptr;
  QTimer* following_ = nullptr;

  std::shared_ptr<Run> running_;
  std::vector<QThread*> threads_;           // ended ones are deleted as they end
  std::optional<Shown> shown_;         // what the chart and the answers show
  std::optional<Shown> lastComplete_;  // the last curves computed whole
  bool complete_ = false;
  bool scaleChosenByUser_ = false;
  qint64 lastMilliseconds_ = 0;
  bool shownBefore_ = false;
};

}  // namespace quorvel::ui
