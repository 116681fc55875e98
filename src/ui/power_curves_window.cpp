// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/power_curves_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QValueAxis>
#include <QVBoxLayout>

#include <atomic>
#include <exception>

#include "model/few_catches.h"
#include "model/power_plot.h"
#include "ui/assurance_chart.h"
#include "ui/chart_picture.h"
#include "ui/file_chooser.h"
#include "ui/reduction_colours.h"
#include "ui/window_showing.h"

namespace quorvel::ui {

namespace {

constexpr auto Caption = "Power curves";
constexpr int Reductions = GridColumns;
constexpr int StartWidth = 820;
constexpr int StartHeight = 640;
constexpr qreal BandOpacity = 0.22;
// The share of resamples the answers under the chart give a size for.
constexpr std::size_t AnsweredLevel = 2;  // 80 %
static_assert(AssuranceLevels[AnsweredLevel] == 80);
const QString UncertaintyOffTitle = QStringLiteral("Data uncertainty is off: give it resamples to see how sure each "
                                                   "trial size is, given the observer data.");

QList<QPointF> PointsOf(const QLineSeries* series) { return series ? series->points() : QList<QPointF>(); }

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

struct PowerCurvesWindow::Run {
  PowerStudyRequest request;
  std::atomic<bool> cancel{false};
  std::atomic<bool> resamplesStarted{false};  // the curves are complete; the resamples are searched
  QElapsedTimer clock;
};

PowerCurvesWindow::PowerCurvesWindow(const Model& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setWindowTitle(Caption);
  resize(StartWidth, StartHeight);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CreateTabs(), 1);
  layout->addLayout(CreateAnswerList());
  layout->addLayout(CreateSettingsRow());
  layout->addLayout(CreateProgressRow());

  chooseFile = [chooser = DialogFileChooser(this)] {
    const QStringList filters = PictureFilters().split(QStringLiteral(";;"));
    const auto chosen = chooser(
        {FileRequest::Purpose::Save, QStringLiteral("Save picture"), filters, QStringLiteral("power-curves.png")});
    return chosen ? PictureFileName(chosen->path, filters.value(chosen->filter)) : QString();
  };
  reportProblem = [this](const QString& text) { QMessageBox::warning(this, Caption, text); };
  MoveTargetLine();
}

// The curves first; later tabs look at the same answers another way.
QTabWidget* PowerCurvesWindow::CreateTabs() {
  tabs_ = new QTabWidget;
  tabs_->setObjectName("Tabs");
  tabs_->addTab(CreateCurvesChart(), "&Power curves");
  assurance_ = new AssuranceChart;
  assurance_->Clear(UncertaintyOffTitle);
  tabs_->addTab(assurance_, "&Assurance");
  return tabs_;
}

QChartView* PowerCurvesWindow::CreateCurvesChart() {
  chart_ = new QChart;
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setMargins(QMargins(4, 4, 4, 4));
  xAxis_ = new QValueAxis;
  xAxis_->setTitleText("Trial size (hauls, both groups together)");
  xAxis_->setLabelFormat("%d");
  xAxis_->setTickType(QValueAxis::TicksDynamic);
  xAxis_->setTickAnchor(0);
  xAxis_->setMinorTickCount(1);
  yAxis_ = new QValueAxis;
  yAxis_->setTitleText("Power (%)");
  yAxis_->setRange(0, 100);
  yAxis_->setTickType(QValueAxis::TicksDynamic);
  yAxis_->setTickAnchor(0);
  yAxis_->setTickInterval(20);
  yAxis_->setMinorTickCount(1);
  yAxis_->setLabelFormat("%d");
  xAxis_->setRange(0, 100);
  xAxis_->setTickInterval(20);
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  chart_->addAxis(yAxis_, Qt::AlignLeft);

  curves_.resize(Reductions);
  for (int reduction = 0; reduction < Reductions; ++reduction) {
    Curve& curve = curves_[reduction];
    const QColor colour = ReductionColours[reduction];
    curve.low = new QLineSeries(this);
    curve.high = new QLineSeries(this);
    curve.band = new QAreaSeries(curve.high, curve.low);
    QColor fill = colour;
    fill.setAlphaF(BandOpacity);
    curve.band->setBrush(fill);
    curve.band->setPen(Qt::NoPen);
    curve.line = new QLineSeries;
    curve.line->setPen(QPen(colour, 2));
    curve.range = new QLineSeries;
    curve.range->setPen(QPen(colour, 5, Qt::SolidLine, Qt::FlatCap));
    curve.mark = new QScatterSeries;
    curve.mark->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    curve.mark->setMarkerSize(11);
    curve.mark->setColor(colour);
    curve.mark->setBorderColor(Qt::white);
    const std::initializer_list<QAbstractSeries*> drawn = {curve.band, curve.line, curve.range, curve.mark};
    for (QAbstractSeries* series : drawn) {
      chart_->addSeries(series);
      series->attachAxis(xAxis_);
      series->attachAxis(yAxis_);
    }
    HideFromLegend(*chart_, curve.band);
    HideFromLegend(*chart_, curve.range);
    HideFromLegend(*chart_, curve.mark);
  }
  targetLine_ = new QLineSeries;
  targetLine_->setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
  chart_->addSeries(targetLine_);
  targetLine_->attachAxis(xAxis_);
  targetLine_->attachAxis(yAxis_);

  view_ = new QChartView(chart_);
  view_->setObjectName("CurvesChart");
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(480, 320);
  return view_;
}

// Two answers a row, each beside its reduction's colour, and the sentence on
// few hauls with catches under them.
QGridLayout* PowerCurvesWindow::CreateAnswerList() {
  auto* answerList = new QGridLayout;
  for (int reduction = 0; reduction < Reductions; ++reduction) {
    Curve& curve = curves_[reduction];
    curve.swatch = new QLabel;
    curve.swatch->setFixedSize(14, 14);
    curve.swatch->setStyleSheet(QStringLiteral("background: %1;").arg(ReductionColours[reduction].name()));
    curve.answer = new QLabel;
    curve.answer->setObjectName(QStringLiteral("Answer%1").arg(reduction + 1));
    curve.answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answerList->addWidget(curve.swatch, reduction % 2, 3 * (reduction / 2));
    answerList->addWidget(curve.answer, reduction % 2, 3 * (reduction / 2) + 1);
  }
  fewCatches_ = new QLabel;
  fewCatches_->setObjectName("FewCatches");
  fewCatches_->setWordWrap(true);
  fewCatches_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fewCatches_->hide();
  answerList->addWidget(fewCatches_, 2, 0, 1, 5);
  answerList->setColumnStretch(1, 1);
  answerList->setColumnMinimumWidth(2, 16);
  answerList->setColumnStretch(4, 1);
  return answerList;
}

QHBoxLayout* PowerCurvesWindow::CreateSettingsRow() {
  targetBox_ = new QDoubleSpinBox;
  targetBox_->setObjectName("TargetBox");
  targetBox_->setRange(0.1, 99.9);
  targetBox_->setDecimals(1);
  targetBox_->setSuffix(" %");
  targetBox_->setValue(DefaultTargetPower);
  trialsBox_ = new QSpinBox;
  trialsBox_->setObjectName("TrialsBox");
  trialsBox_->setRange(1, PowerLimits::MostTrials);
  trialsBox_->setSingleStep(1000);
  trialsBox_->setValue(PowerLimits::DefaultTrials);
  largestBox_ = new QSpinBox;
  largestBox_->setObjectName("LargestBox");
  largestBox_->setRange(0, PowerLimits::MostHauls);
  largestBox_->setSingleStep(100);
  largestBox_->setSpecialValueText("automatic");
  largestBox_->setSuffix(" hauls");
  resamplesBox_ = new QSpinBox;
  resamplesBox_->setObjectName("ResamplesBox");
  resamplesBox_->setRange(0, PowerLimits::MostResamples);
  resamplesBox_->setSingleStep(100);
  resamplesBox_->setSpecialValueText("off");
  resamplesBox_->setSuffix(" resamples");
  resamplesBox_->setValue(PowerLimits::DefaultResamples);
  resamplesBox_->setToolTip("How sure each size is, given the observer data: the search on this many resamples "
                            "of the hauls observed; 0 turns it off.");
  const auto boxes = {static_cast<QAbstractSpinBox*>(targetBox_), static_cast<QAbstractSpinBox*>(resamplesBox_),
                      static_cast<QAbstractSpinBox*>(trialsBox_), static_cast<QAbstractSpinBox*>(largestBox_)};
  for (QAbstractSpinBox* box : boxes) {
    box->setKeyboardTracking(false);  // a change counts once it is entered, not at each digit
  }
  connect(targetBox_, &QDoubleSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);
  connect(trialsBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);
  connect(largestBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);
  connect(resamplesBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);

  saveButton_ = new QPushButton("Save picture...");
  saveButton_->setObjectName("SaveButton");
  connect(saveButton_, &QPushButton::clicked, this, &PowerCurvesWindow::SaveChosenPicture);

  auto* settingsRow = new QHBoxLayout;
  const auto addLabelled = [&](const char* text, QWidget* box) {
    auto* label = new QLabel(text);
    label->setBuddy(box);
    settingsRow->addWidget(label);
    settingsRow->addWidget(box);
    settingsRow->addSpacing(12);
  };
  addLabelled("&Target power:", targetBox_);
  addLabelled("&Data uncertainty:", resamplesBox_);
  addLabelled("T&rials per size:", trialsBox_);
  addLabelled("&Largest size:", largestBox_);
  settingsRow->addStretch(1);
  settingsRow->addWidget(saveButton_);
  return settingsRow;
}

QHBoxLayout* PowerCurvesWindow::CreateProgressRow() {
  cancelButton_ = new QPushButton("Cancel");
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setEnabled(false);
  connect(cancelButton_, &QPushButton::clicked, this, &PowerCurvesWindow::Cancel);
  progress_ = new QProgressBar;
  progress_->setRange(0, 1);
  progress_->setValue(0);
  status_ = new QLabel;
  status_->setObjectName("Status");

  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(cancelButton_);
  progressRow->addWidget(status_, 2);
  return progressRow;
}

PowerCurvesWindow::~PowerCurvesWindow() {
  if (running_) running_->cancel = true;
  for (QThread* thread : threads_) {
    thread->wait();
    delete thread;
  }
}

void PowerCurvesWindow::Open() {
  CentreOnFirstShowing(*this, shownBefore_);
  ShowInFront(*this);
  const PowerStudyRequest now = RequestNow();
  if (running_ ? running_->request == now : complete_ && shown_ && *shown_ == now) return;
  Start();
}

PowerRecords PowerCurvesWindow::RecordsNow() const { return {model_.data, model_.settings, model_.fields.TestIndex()}; }

PowerStudyRequest PowerCurvesWindow::RequestNow() const {
  PowerStudyRequest request =
      TargetAndCurves(RecordsNow(), trialsBox_->value(), targetBox_->value(), largestBox_->value());
  if (resamplesBox_->value() > 0) {
    request.dataUncertainty = DataUncertaintyRequest{resamplesBox_->value(), DataWarningShown(model_.fields)};
  }
  return request;
}

void PowerCurvesWindow::Start() {
  if (running_) running_->cancel = true;  // its last reports are ignored: they are not the running one's
  auto run = std::make_shared<Run>();
  run->request = RequestNow();
  run->clock.start();
  running_ = run;
  shown_ = run->request;
  shownResult_ = {};
  complete_ = false;
  ClearCurves();
  MoveTargetLine();
  chart_->setTitle(
      QStringLiteral("Power against trial size, %1 trials per size; shaded: 95 % interval").arg(run->request.trials));
  assurance_->Clear(run->request.dataUncertainty ? QStringLiteral("Computing the resamples...") : UncertaintyOffTitle);
  cancelButton_->setEnabled(true);
  status_->setText("Computing...");
  ShowProgress(0, 1);

  QThread* thread = QThread::create([this, run, hooks = HooksFor(run)] {
    QString failure;
    std::optional<DataUncertaintyReport> uncertainty;
    try {
      std::optional<PowerStudyResult> result = RunPowerStudy(run->request, hooks);
      if (result) {
        uncertainty = std::move(result->dataUncertainty);
      } else {
        failure = run->resamplesStarted ? "Cancelled: the data uncertainty is not complete."
                                        : "Cancelled: the curves are not complete.";
      }
    } catch (const std::exception& error) {
      failure = QString::fromStdString(error.what());
    }
    QMetaObject::invokeMethod(
        this, [this, run, failure, uncertainty] { Finish(run, failure, uncertainty); }, Qt::QueuedConnection);
  });
  threads_.push_back(thread);
  connect(thread, &QThread::finished, this, [this, thread] {
    std::erase(threads_, thread);
    thread->deleteLater();
  });
  thread->start(QThread::LowPriority);
}

// The reports come from the computing thread and are handed to this one.
PowerStudyHooks PowerCurvesWindow::HooksFor(const std::shared_ptr<Run>& run) {
  PowerStudyHooks hooks;
  hooks.cancelled = [run] { return run->cancel.load(); };
  hooks.successesAt = successesAt;
  hooks.dataUncertaintyAt = dataUncertaintyAt;
  hooks.answersFound = [this, run](const PowerStudyResult& answers) {
    QMetaObject::invokeMethod(this, [this, run, answers] {
      if (run == running_) ShowAnswers(answers);
    }, Qt::QueuedConnection);
  };
  hooks.pointsFound = [this, run](const std::vector<CurvePoint>& points) {
    QMetaObject::invokeMethod(this, [this, run, points] {
      if (run == running_) AddPoints(points);
    }, Qt::QueuedConnection);
  };
  hooks.stepsDone = [this, run](int done, int total) {
    QMetaObject::invokeMethod(this, [this, run, done, total] {
      if (run == running_) ShowProgress(done, total);
    }, Qt::QueuedConnection);
  };
  hooks.resamplesDone = [this, run](int done, int total) {
    run->resamplesStarted = true;
    QMetaObject::invokeMethod(this, [this, run, done, total] {
      if (run == running_) ShowResamplesDone(done, total);
    }, Qt::QueuedConnection);
  };
  return hooks;
}

void PowerCurvesWindow::Cancel() {
  if (!running_) return;
  running_->cancel = true;
  cancelButton_->setEnabled(false);
  status_->setText("Cancelling...");
}

void PowerCurvesWindow::Finish(const std::shared_ptr<Run>& run, const QString& failure,
                               const std::optional<DataUncertaintyReport>& uncertainty) {
  if (run != running_) return;
  running_.reset();
  lastMilliseconds_ = run->clock.elapsed();
  complete_ = failure.isEmpty();
  cancelButton_->setEnabled(false);
  if (complete_) {
    QString done = QStringLiteral("Computed in %1 s.").arg(QString::number(lastMilliseconds_ / 1000.0, 'f', 1));
    shownResult_.dataUncertainty = uncertainty;
    if (uncertainty) {
      ShowUncertainty(*uncertainty);
      if (!uncertainty->result.error.empty()) done += " " + QString::fromStdString(uncertainty->result.error) + ".";
    }
    status_->setText(done);
    progress_->setValue(progress_->maximum());
  } else {
    status_->setText(failure);
    if (run->request.dataUncertainty) assurance_->Clear(failure);
  }
  emit ComputationEnded();
}

void PowerCurvesWindow::ClearCurves() {
  for (Curve& curve : curves_) {
    for (QLineSeries* series : {curve.line, curve.low, curve.high, curve.range}) series->clear();
    curve.mark->clear();
    curve.line->setName(QString());
    curve.answer->clear();
  }
  fewCatches_->clear();
  fewCatches_->hide();
}

QString PowerCurvesWindow::PercentText(double percent) const {
  // Six digits show every reduction a box can hold, without a float's tail.
  QString text = QString::number(percent, 'g', 6);
  text.replace('.', QString::fromStdString(model_.format.decimalSeparator));
  return text + " %";
}

QString PowerCurvesWindow::ReductionText(float effect) const { return PercentText(static_cast<double>(effect) * 100); }

QString PowerCurvesWindow::AnswerText(float effect, const TargetAnswer& answer, std::int32_t maxHauls) const {
  const QString reduction = ReductionText(effect) + ": ";
  if (!answer.error.empty()) return reduction + QString::fromStdString(answer.error);
  if (!answer.reached) return reduction + QStringLiteral("not reached up to %1 hauls").arg(maxHauls);
  const QString high = answer.haulsHigh ? QString::number(*answer.haulsHigh)
                                        : QStringLiteral("beyond %1").arg(maxHauls);
  return reduction + QStringLiteral("%1 hauls (%2 to %3)").arg(*answer.hauls).arg(*answer.haulsLow).arg(high);
}

QString PowerCurvesWindow::AssuranceText(const ReductionUncertainty& reduction, std::int32_t maxHauls) const {
  const QString level = QStringLiteral("; %1 % assurance: ").arg(AssuranceLevels[AnsweredLevel]);
  if (const auto hauls = reduction.figures.haulsAt[AnsweredLevel]) return level + QStringLiteral("%1 hauls").arg(*hauls);
  if (reduction.figures.evaluable == 0) return level + QStringLiteral("no resample could be searched");
  return level + QStringLiteral("not reached up to %1 hauls").arg(maxHauls);
}

void PowerCurvesWindow::ShowAnswers(const PowerStudyResult& answers) {
  shownResult_ = answers;
  // The window asks for both, so both are there.
  const TargetReport& target = *answers.target;
  const std::int32_t range = answers.curve->range;
  SetRange(range);
  for (std::size_t reduction = 0; reduction < curves_.size() && reduction < target.answers.size(); ++reduction) {
    Curve& curve = curves_[reduction];
    const TargetAnswer& answer = target.answers[reduction];
    curve.line->setName(ReductionText(target.effects[reduction]));
    curve.answer->setText(AnswerText(target.effects[reduction], answer, target.maxHauls));
    if (answer.reached && answer.estimate) {
      curve.mark->append(*answer.hauls, answer.estimate->power);
      curve.range->append(*answer.haulsLow, ShownTarget());
      curve.range->append(answer.haulsHigh.value_or(range), ShownTarget());
    }
  }
  const QString sentence = QString::fromStdString(FewCatchesSentence(shown_->records.data));
  fewCatches_->setText(sentence);
  fewCatches_->setVisible(!sentence.isEmpty());
}

void PowerCurvesWindow::AddPoints(const std::vector<CurvePoint>& points) {
  if (shownResult_.curve) shownResult_.curve->points.insert(shownResult_.curve->points.end(), points.begin(), points.end());
  for (std::size_t reduction = 0; reduction < curves_.size(); ++reduction) {
    QList<QPointF> line, low, high;
    for (const CurvePoint& point : points) {
      if (reduction >= point.values.size() || !point.values[reduction].estimate) continue;  // an error: no figure
      const PowerEstimate& estimate = *point.values[reduction].estimate;
      line.append(QPointF(point.hauls, estimate.power));
      low.append(QPointF(point.hauls, estimate.low));
      high.append(QPointF(point.hauls, estimate.high));
    }
    curves_[reduction].line->append(line);
    curves_[reduction].low->append(low);
    curves_[reduction].high->append(high);
  }
}

void PowerCurvesWindow::ShowProgress(int done, int total) {
  progress_->setRange(0, total);
  progress_->setValue(done);
}

void PowerCurvesWindow::ShowResamplesDone(int done, int total) {
  ShowProgress(done, total);
  status_->setText(QStringLiteral("Resamples: %1 of %2").arg(done).arg(total));
}

// Each answer gains the size with 80 % assurance; the tab draws the curves.
void PowerCurvesWindow::ShowUncertainty(const DataUncertaintyReport& uncertainty) {
  if (!uncertainty.result.error.empty()) {
    assurance_->Clear(QString::fromStdString(uncertainty.result.error) + ".");
    return;
  }
  std::vector<QString> names;
  const std::vector<ReductionUncertainty>& reductions = uncertainty.result.reductions;
  for (std::size_t reduction = 0; reduction < curves_.size() && reduction < reductions.size(); ++reduction) {
    names.push_back(ReductionText(reductions[reduction].effect));
    QLabel* answer = curves_[reduction].answer;
    answer->setText(answer->text() + AssuranceText(reductions[reduction], uncertainty.maxHauls));
  }
  assurance_->Show(uncertainty, names,
                   QStringLiteral("Share of the %1 resamples of the data that reach %2 power at or below each size; "
                                  "marked: 50, 80 and 90 % assurance")
                       .arg(uncertainty.resamples)
                       .arg(PercentText(ShownTarget())));
}

void PowerCurvesWindow::SetRange(std::int32_t largest) {
  xAxis_->setRange(0, largest);
  xAxis_->setTickInterval(TickInterval(largest));
  MoveTargetLine();
}

double PowerCurvesWindow::ShownTarget() const { return shown_ ? shown_->target->power.Nearest() : targetBox_->value(); }

void PowerCurvesWindow::MoveTargetLine() {
  const double target = ShownTarget();
  targetLine_->setName("target " + PercentText(target));
  targetLine_->replace(QList<QPointF>{QPointF(xAxis_->min(), target), QPointF(xAxis_->max(), target)});
}

void PowerCurvesWindow::SettingChanged() {
  if (isVisible()) Start();
}

void PowerCurvesWindow::hideEvent(QHideEvent* event) {
  // Closed, not minimised: nobody is waiting for the curves any more.
  if (!event->spontaneous()) Cancel();
  QWidget::hideEvent(event);
}

void PowerCurvesWindow::SaveChosenPicture() {
  const QString fileName = chooseFile ? chooseFile() : QString();
  if (fileName.isEmpty()) return;
  if (!SavePicture(fileName)) reportProblem(QStringLiteral("The picture could not be written to %1.").arg(fileName));
}

bool PowerCurvesWindow::SavePicture(const QString& fileName) {
  auto* shown = qobject_cast<QChartView*>(tabs_->currentWidget());
  return SaveChartPicture(shown ? *shown : *view_, fileName, Caption);
}

QList<QPointF> PowerCurvesWindow::CurvePoints(int reduction) const { return PointsOf(curves_.at(reduction).line); }
QList<QPointF> PowerCurvesWindow::BandLow(int reduction) const { return PointsOf(curves_.at(reduction).low); }
QList<QPointF> PowerCurvesWindow::BandHigh(int reduction) const { return PointsOf(curves_.at(reduction).high); }
QList<QPointF> PowerCurvesWindow::AnswerMark(int reduction) const { return curves_.at(reduction).mark->points(); }

QStringList PowerCurvesWindow::AnswerTexts() const {
  QStringList texts;
  for (const Curve& curve : curves_) texts.append(curve.answer->text());
  return texts;
}

QString PowerCurvesWindow::FewCatchesText() const { return fewCatches_->text(); }
QList<QPointF> PowerCurvesWindow::AssurancePoints(int reduction) const { return assurance_->CurvePoints(reduction); }
QList<QPointF> PowerCurvesWindow::AssuranceMarks(int reduction) const { return assurance_->Marks(reduction); }
QString PowerCurvesWindow::AssuranceTitle() const { return assurance_->chart()->title(); }

QString PowerCurvesWindow::StatusText() const { return status_->text(); }

std::optional<PowerCurvesWindow::ShownCurves> PowerCurvesWindow::CompleteCurves() const {
  if (!complete_ || !shown_) return std::nullopt;
  return ShownCurves{*shown_, shownResult_};
}

}  // namespace quorvel::ui
