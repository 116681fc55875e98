// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/power_curves_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <exception>

#include "model/few_catches.h"
#include "model/power_plot.h"
#include "model/texts.h"
#include "ui/assurance_chart.h"
#include "ui/field_unit_texts.h"
#include "ui/picture_lines.h"
#include "ui/file_chooser.h"
#include "ui/program_number_boxes.h"
#include "ui/reduction_colours.h"
#include "ui/sensitivity_tab.h"
#include "ui/window_showing.h"

namespace quorvel::ui {

namespace {

// The one caption serves as the window title, the caption of every warning box, and the caption
// given to a saved picture of the assurance tab.
constexpr auto Caption = "Power curves";
// One curve, one answer label and one colour for each reduction, as many as GridColumns; the index
// into curves_ is also the index into ReductionColours and into each report's answers.
constexpr int Reductions = GridColumns;
constexpr int StartWidth = 820;
constexpr int StartHeight = 640;
// Alpha of the band fill, so the line and the other reductions' bands still show through where
// they overlap.
constexpr qreal BandOpacity = 0.22;
// The share of resamples the answers under the chart give a size for.
constexpr std::size_t AnsweredLevel = 2;  // 80 %
// AssuranceText and the answers under the chart read haulsAt[AnsweredLevel] and print its level,
// so the index must stay paired with 80.
static_assert(AssuranceLevels[AnsweredLevel] == 80);
// Shown on the assurance tab whenever no uncertainty report is on show: at start, when resamples
// are 0, and when Redraw finds none.
const QString UncertaintyOffTitle = QStringLiteral("Data uncertainty is off: give it resamples to see how sure each "
                                                   "trial size is, given the observer data.");
// The size axis turns logarithmic when the largest answer is more than this
// many times the smallest: a linear axis would squeeze the small ones flat.
constexpr std::int32_t LogarithmicSpread = 20;
// How often the window looks whether the records still match its curves.
constexpr int FollowMilliseconds = 300;
// Room for the title bar and the frame when the window must shrink to fit.
constexpr int FrameAllowance = 48;
// Horizontal room for the frame, used with FrameAllowance when Open shrinks the window to the
// screen on its first showing.
constexpr int SideFrameAllowance = 16;

// The chart's title: the trials of the curves it shows.
QString CurvesTitle(std::int32_t trials) {
  // Follow appends " (out of date)" to this title and strips it again, and SavePicture removes it
  // for the picture, so nothing else should end the title with that mark.
  return QStringLiteral("Power against trial size, %1 trials per size; shaded: 95 % interval").arg(trials);
}

// A null series yields an empty list rather than a crash.
QList<QPointF> PointsOf(const QLineSeries* series) { return series ? series->points() : QList<QPointF>(); }

// Only the line of each reduction and the target line keep a legend entry, so each reduction is
// named once although it is drawn by four series.
void HideFromLegend(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

// Lays the chart out at once, as it would be before it is next painted.
void SettleLayout(QChart& chart) {
  // The legend's layout is activated before the chart's, since the chart's layout places the
  // legend; SavePicture relies on this to capture a moved legend without waiting for a paint.
  if (QGraphicsLayout* layout = chart.legend()->layout()) layout->activate();
  if (QGraphicsLayout* layout = chart.layout()) layout->activate();
}

}  // namespace

// One computation, shared through shared_ptr by the GUI thread, the worker thread and each queued
// report; its address is compared with running_ so reports of a replaced run are dropped. cancel
// and resamplesStarted are atomic because the two threads write and read them.
struct PowerCurvesWindow::Run {
  PowerStudyRequest request;  // the whole request: the curves, or the answers only when answersOnly
  bool answersOnly = false;
  std::atomic<bool> cancel{false};
  std::atomic<bool> resamplesStarted{false};  // the curves are complete; the resamples are searched
  QElapsedTimer clock;
  std::optional<PowerStudyResult> answers;  // of an answers-only run
};

// Builds the chart, the answer grid, the setting boxes and the three tabs, then wires the spin
// boxes, the timer and the save hooks; no computation starts until Open or a setting change while
// visible.
PowerCurvesWindow::PowerCurvesWindow(const Model& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setWindowTitle(Caption);
  resize(StartWidth, StartHeight);

  // The chart holds two bottom axes, linear and logarithmic; exactly one is visible at a time, and
  // which one is visible is the scale state that SetScale and LogarithmicSizes read.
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
  // A placeholder range until the first answers arrive and SetRange replaces it with the drawn
  // curve range.
  xAxis_->setRange(0, 100);
  xAxis_->setTickInterval(20);
  logAxis_ = new QLogValueAxis;
  logAxis_->setTitleText(xAxis_->titleText() + " (logarithmic)");
  logAxis_->setBase(10);
  logAxis_->setLabelFormat("%d");
  // For a log axis, -1 lets the chart choose the number of minor ticks between decades itself.
  logAxis_->setMinorTickCount(-1);
  logAxis_->setVisible(false);
  chart_->addAxis(xAxis_, Qt::AlignBottom);
  chart_->addAxis(logAxis_, Qt::AlignBottom);
  chart_->addAxis(yAxis_, Qt::AlignLeft);

  view_ = new QChartView(chart_);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setMinimumSize(320, 200);

  auto* answerList = new QGridLayout;
  // Each Curve bundles the series of one reduction: mean line, band bounds, answer range and
  // answer mark, plus its swatch and answer label.
  curves_.resize(Reductions);
  for (int reduction = 0; reduction < Reductions; ++reduction) {
    Curve& curve = curves_[reduction];
    const QColor colour = ReductionColours[reduction];
    curve.low = new QLineSeries(this);
    curve.high = new QLineSeries(this);
    // low and high are never added to the chart themselves; they only feed the band's lower and
    // upper edges and are parented to the window for their lifetime.
    curve.band = new QAreaSeries(curve.high, curve.low);
    QColor fill = colour;
    fill.setAlphaF(BandOpacity);
    curve.band->setBrush(fill);
    curve.band->setPen(Qt::NoPen);
    curve.line = new QLineSeries;
    curve.line->setPen(QPen(colour, 2));
    curve.range = new QLineSeries;
    // The thick flat-capped segment drawn along the target level from the smallest to the largest
    // size that cannot be told apart from the answer.
    curve.range->setPen(QPen(colour, 5, Qt::SolidLine, Qt::FlatCap));
    curve.mark = new QScatterSeries;
    curve.mark->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    curve.mark->setMarkerSize(11);
    curve.mark->setColor(colour);
    curve.mark->setBorderColor(Qt::white);
    // All four drawn series are attached to both visible axes now; SetScale later moves every
    // chart series between the linear and the logarithmic size axis.
    const std::initializer_list<QAbstractSeries*> drawn = {curve.band, curve.line, curve.range, curve.mark};
    for (QAbstractSeries* series : drawn) {
      chart_->addSeries(series);
      series->attachAxis(xAxis_);
      series->attachAxis(yAxis_);
    }
    HideFromLegend(*chart_, curve.band);
    HideFromLegend(*chart_, curve.range);
    HideFromLegend(*chart_, curve.mark);

    curve.swatch = new QLabel;
    curve.swatch->setFixedSize(14, 14);
    curve.swatch->setStyleSheet(QStringLiteral("background: %1;").arg(colour.name()));
    curve.answer = new QLabel;
    curve.answer->setObjectName(QStringLiteral("Answer%1").arg(reduction + 1));
    curve.answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    curve.answer->setWordWrap(true);  // with field units, an answer is longer than half a small screen
    // Answers fill two rows, two per column pair: row is reduction % 2 and the swatch column is 3
    // * (reduction / 2). Reduction 3 lands in row 1, swatch at column 3 and text at column 4;
    // column 2 is left empty as a 16-pixel gap.
    answerList->addWidget(curve.swatch, reduction % 2, 3 * (reduction / 2));
    answerList->addWidget(curve.answer, reduction % 2, 3 * (reduction / 2) + 1);
  }
  fewCatches_ = new QLabel;
  fewCatches_->setObjectName("FewCatches");
  fewCatches_->setWordWrap(true);
  fewCatches_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  fewCatches_->hide();
  // The few-catches note takes the third row across all five columns and is shown only when
  // ShowAnswers finds a sentence for the records.
  answerList->addWidget(fewCatches_, 2, 0, 1, 5);
  answerList->setColumnStretch(1, 1);
  answerList->setColumnMinimumWidth(2, 16);
  answerList->setColumnStretch(4, 1);
  // A dashed horizontal line at the target power, spanning the visible size axis; MoveTargetLine
  // redraws it whenever the target, range or scale changes.
  targetLine_ = new QLineSeries;
  targetLine_->setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
  chart_->addSeries(targetLine_);
  targetLine_->attachAxis(xAxis_);
  targetLine_->attachAxis(yAxis_);

  // The model's decimal separator is used by the spin box, by every number written in the answers
  // and by the field-unit parser.
  const QString separator = QString::fromStdString(model_.format.decimalSeparator);
  targetBox_ = new ProgramDoubleSpinBox(separator);
  targetBox_->setObjectName("TargetBox");
  // Target power is a percentage strictly between 0 and 100, so it can never be exactly 0 or 100.
  targetBox_->setRange(0.1, 99.9);
  targetBox_->setDecimals(1);
  targetBox_->setSuffix(" %");
  targetBox_->setValue(DefaultTargetPower);
  trialsBox_ = new ProgramSpinBox;
  trialsBox_->setObjectName("TrialsBox");
  trialsBox_->setRange(1, PowerLimits::MostTrials);
  trialsBox_->setSingleStep(1000);
  trialsBox_->setValue(PowerLimits::DefaultTrials);
  largestBox_ = new ProgramSpinBox;
  largestBox_->setObjectName("LargestBox");
  // 0 shows as "automatic"; any value above 0 fixes where the curves end, which CurvesCoverTarget
  // and FinishAnswersOnly treat as always covering the target.
  largestBox_->setRange(0, PowerLimits::MostHauls);
  largestBox_->setSingleStep(100);
  largestBox_->setSpecialValueText("automatic");
  largestBox_->setSuffix(" hauls");
  resamplesBox_ = new ProgramSpinBox;
  resamplesBox_->setObjectName("ResamplesBox");
  // 0 shows as "off", and RequestNow then leaves the request without a data-uncertainty part.
  resamplesBox_->setRange(0, PowerLimits::MostResamples);
  resamplesBox_->setSingleStep(100);
  resamplesBox_->setSpecialValueText("off");
  resamplesBox_->setSuffix(" resamples");
  resamplesBox_->setValue(PowerLimits::DefaultResamples);
  resamplesBox_->setToolTip("How sure each size is, given the observer data: the search on this many resamples "
                            "of the hauls observed; 0 turns it off.");
  for (QAbstractSpinBox* box :
       std::initializer_list<QAbstractSpinBox*>{targetBox_, resamplesBox_, trialsBox_, largestBox_}) {
    box->setKeyboardTracking(false);  // a change counts once it is entered, not at each digit
  }
  // A new target goes to TargetChanged, which may redo only the searches; a change to trials,
  // largest size or resamples restarts the full computation.
  connect(targetBox_, &QDoubleSpinBox::valueChanged, this, &PowerCurvesWindow::TargetChanged);
  connect(trialsBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);
  connect(largestBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);
  connect(resamplesBox_, &QSpinBox::valueChanged, this, &PowerCurvesWindow::SettingChanged);

  saveButton_ = new QPushButton("Save picture...");
  saveButton_->setObjectName("SaveButton");
  connect(saveButton_, &QPushButton::clicked, this, &PowerCurvesWindow::SaveChosenPicture);
  cancelButton_ = new QPushButton("Cancel");
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setEnabled(false);
  connect(cancelButton_, &QPushButton::clicked, this, &PowerCurvesWindow::Cancel);
  recomputeButton_ = new QPushButton("Out of date: Recompute");
  recomputeButton_->setObjectName("RecomputeButton");
  recomputeButton_->setVisible(false);
  // Hidden until Follow finds the curves on show no longer match the settings or records.
  connect(recomputeButton_, &QPushButton::clicked, this, &PowerCurvesWindow::Start);
  progress_ = new QProgressBar;
  progress_->setLocale(ProgramDigits());
  // A 0..1 range at value 0 shows an empty bar until the first step report replaces the range with
  // the real total.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  status_ = new QLabel;
  status_->setObjectName("Status");

  rangeNote_ = new QLabel;
  rangeNote_->setObjectName("RangeNote");
  rangeNote_->setWordWrap(true);
  logBox_ = new QCheckBox("Lo&garithmic size axis");
  logBox_->setObjectName("LogScaleBox");
  // A click by the user pins the scale, so ChooseScale no longer picks one from the answers;
  // ChooseScale blocks this box's signals so its own setChecked does not pin it.
  connect(logBox_, &QCheckBox::toggled, this, [this](bool logarithmic) {
    scaleChosenByUser_ = true;
    SetScale(logarithmic);
  });

  haulsPerDayBox_ = new QLineEdit;
  haulsPerDayBox_->setObjectName("HaulsPerDayBox");
  haulsPerDayBox_->setPlaceholderText("not shown");
  costPerDayBox_ = new QLineEdit;
  costPerDayBox_->setObjectName("CostPerDayBox");
  costPerDayBox_->setPlaceholderText("not shown");
  fieldProblem_ = new QLabel;
  fieldProblem_->setObjectName("FieldUnitsProblem");
  fieldProblem_->setWordWrap(true);
  // Field rates only change the answer texts, so typing rewrites the answers without any
  // recomputation.
  for (QLineEdit* box : {haulsPerDayBox_, costPerDayBox_}) {
    box->setMaximumWidth(110);
    connect(box, &QLineEdit::textChanged, this, &PowerCurvesWindow::WriteAnswers);
  }
  auto* fieldUnits = new QGroupBox("Field units");
  fieldUnits->setObjectName("FieldUnits");
  auto* fieldRow = new QHBoxLayout(fieldUnits);
  const auto addFieldBox = [&](const char* text, QWidget* box) {
    auto* label = new QLabel(text);
    label->setBuddy(box);
    fieldRow->addWidget(label);
    fieldRow->addWidget(box);
    fieldRow->addSpacing(12);
  };
  addFieldBox("&Hauls per day:", haulsPerDayBox_);
  addFieldBox("C&ost per day:", costPerDayBox_);
  fieldRow->addWidget(fieldProblem_, 1);

  // Two rows, so that the window fits a small screen.
  auto* settingsRow = new QGridLayout;
  // Each label goes in the even column 2 * column with its box just right of it; column 4 absorbs
  // spare width, which pushes the save button at column 5 to the right edge.
  const auto addLabelled = [&](int row, int column, const char* text, QWidget* box) {
    auto* label = new QLabel(text);
    label->setBuddy(box);
    settingsRow->addWidget(label, row, 2 * column);
    settingsRow->addWidget(box, row, 2 * column + 1);
  };
  addLabelled(0, 0, "&Target power:", targetBox_);
  addLabelled(0, 1, "&Data uncertainty:", resamplesBox_);
  addLabelled(1, 0, "T&rials per size:", trialsBox_);
  addLabelled(1, 1, "&Largest size:", largestBox_);
  settingsRow->setColumnMinimumWidth(2, 0);
  settingsRow->setColumnStretch(4, 1);
  settingsRow->addWidget(saveButton_, 0, 5);

  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(cancelButton_);
  progressRow->addWidget(status_, 2);
  progressRow->addWidget(recomputeButton_);

  auto* curvesPage = new QWidget;
  auto* curvesLayout = new QVBoxLayout(curvesPage);
  curvesLayout->setContentsMargins(0, 0, 0, 0);
  curvesLayout->addWidget(view_, 1);
  curvesLayout->addLayout(answerList);
  auto* noteRow = new QHBoxLayout;
  noteRow->addWidget(rangeNote_, 1);
  noteRow->addWidget(logBox_);
  curvesLayout->addLayout(noteRow);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("Tabs");
  tabs_->addTab(curvesPage, "&Power curves");
  assurance_ = new AssuranceChart;
  assurance_->Clear(UncertaintyOffTitle);
  tabs_->addTab(assurance_, "&Assurance");
  // Called by the sensitivity tab whenever it needs a request, so it reads the boxes and the model
  // as they are then, not as they were at construction.
  const auto sensitivityRequest = [this] {
    const PowerStudyRequest now = RequestNow();
    SensitivityRequest request;
    request.records = now.records;
    request.trials = now.trials;
    request.target = now.target->power;
    request.maxHauls = now.target->maxHauls;
    request.test = model_.fields.Text(Field::TestTypeLabel);
    return request;
  };
  // The tab is given functions rather than values, so it always sees the current settings and the
  // current mean entry text.
  sensitivity_ = new SensitivityTab(sensitivityRequest, separator,
                                    [this] { return QString::fromStdString(model_.fields.Text(Field::MeanEntryBox)); });
  sensitivity_->setObjectName("Sensitivity");
  tabs_->addTab(sensitivity_, "&Sensitivity");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(settingsRow);
  layout->addWidget(fieldUnits);
  layout->addLayout(progressRow);

  // Esc closes the window, as it closes a dialog.
  auto* closing = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closing, &QShortcut::activated, this, &QWidget::close);
  // Runs only while the window is shown: showEvent starts it and a non-spontaneous hide stops it.
  following_ = new QTimer(this);
  following_->setInterval(FollowMilliseconds);
  connect(following_, &QTimer::timeout, this, &PowerCurvesWindow::Follow);

  // The chooser returns an empty string when no file is chosen; otherwise PictureFileName combines
  // the chosen path with the picture filter the user picked, which SaveChosenPicture then checks
  // by suffix.
  chooseFile = [chooser = DialogFileChooser(this)] {
    const QStringList filters = PictureFilters().split(QStringLiteral(";;"));
    const auto chosen = chooser(
        {FileRequest::Purpose::Save, QStringLiteral("Save picture"), filters, QStringLiteral("power-curves.png")});
    return chosen ? PictureFileName(chosen->path, filters.value(chosen->filter)) : QString();
  };
  // Both hooks are public members and can be replaced after construction; the tab's hooks below
  // call whichever is set at the moment of the call.
  reportProblem = [this](const QString& text) { QMessageBox::warning(this, Caption, text); };
  // The tab saves and complains through whatever the window uses now.
  sensitivity_->chooseFile = [this] { return chooseFile ? chooseFile() : QString(); };
  sensitivity_->reportProblem = [this](const QString& text) {
    if (reportProblem) reportProblem(text);
  };
  // With nothing shown yet, ShownTarget falls back to the box value, so the dashed line starts at
  // the default target.
  MoveTargetLine();
}

// Sets the running flag so a worker stops at its next cancel check, then waits for every worker
// still listed before deleting it, so no thread outlives the window it reports to.
PowerCurvesWindow::~PowerCurvesWindow() {
  if (running_) running_->cancel = true;
  for (QThread* thread : threads_) {
    thread->wait();
    delete thread;
  }
}

// Fits the window to the screen only on its first showing, brings it forward, then starts a
// computation unless the same request is already running or already complete on show.
void PowerCurvesWindow::Open() {
  if (!shownBefore_ && screen()) {
    // A small screen, or a large scale, gets a window that fits it.
    const QRect room = screen()->availableGeometry();
    resize(std::min(width(), room.width() - SideFrameAllowance), std::min(height(), room.height() - FrameAllowance));
  }
  CentreOnFirstShowing(*this, shownBefore_);
  ShowInFront(*this);
  const PowerStudyRequest now = RequestNow();
  // Reopening with unchanged settings while a run is going, or with its complete result on show,
  // keeps what is there; any difference starts over.
  if (running_ ? running_->request == now : complete_ && shown_ && shown_->request == now) return;
  Start();
}

PowerRecords PowerCurvesWindow::RecordsNow() const { return {model_.data, model_.settings, model_.fields.TestIndex()}; }

PowerStudyRequest PowerCurvesWindow::RequestNow() const {
  // Resamples above 0 add a data-uncertainty part, carrying whether the data warning is shown in
  // the model's fields.
  PowerStudyRequest request =
      TargetAndCurves(RecordsNow(), trialsBox_->value(), targetBox_->value(), largestBox_->value());
  if (resamplesBox_->value() > 0) {
    request.dataUncertainty = DataUncertaintyRequest{resamplesBox_->value(), DataWarningShown(model_.fields)};
  }
  return request;
}

void PowerCurvesWindow::Start() { StartRun(false); }

// Starts a worker for the current request; an answers-only run redoes the target searches and
// keeps the drawn curves, a full run clears the chart and redraws it as points arrive.
void PowerCurvesWindow::StartRun(bool answersOnly) {
  // Each hook compares its run with running_, so once running_ is replaced nothing from the old
  // run reaches the window.
  if (running_) running_->cancel = true;  // its last reports are ignored: they are not the running one's
  auto run = std::make_shared<Run>();
  run->request = RequestNow();
  run->answersOnly = answersOnly;
  run->clock.start();
  running_ = run;
  const QString test = QString::fromStdString(model_.fields.Text(Field::TestTypeLabel));
  // Only TargetChanged asks for answers only, and only when complete answers with curves are on
  // show, so shown_ is present here.
  if (answersOnly) {
    // The curves stay: they are the same for the new target.
    shown_->test = test;
  } else {
    // A fresh Shown: the new request, no answers, no points yet, the test label and no
    // uncertainty.
    shown_ = Shown{run->request, std::nullopt, {}, test, std::nullopt};
    complete_ = false;
    ClearCurves();
  }
  MoveTargetLine();
  chart_->setTitle(CurvesTitle(run->request.trials));
  assurance_->Clear(run->request.dataUncertainty ? QStringLiteral("Computing the resamples...") : UncertaintyOffTitle);
  cancelButton_->setEnabled(true);
  status_->setText(answersOnly ? "Computing the answers for the new target..." : "Computing...");
  ShowProgress(0, 1);
  // Updates the out-of-date marks at once rather than at the next timer tick.
  Follow();

  PowerStudyRequest asked = run->request;
  // The worker is given a request without its curve part, so the study only searches the target;
  // run->request keeps the full request for comparisons.
  if (answersOnly) asked.curve.reset();
  // The worker holds its own shared_ptr to the run, so the Run stays alive even after running_ is
  // reset or replaced.
  QThread* thread = QThread::create([this, run, asked, hooks = HooksFor(run)] {
    QString failure;
    std::optional<DataUncertaintyReport> uncertainty;
    try {
      std::optional<PowerStudyResult> result = RunPowerStudy(asked, hooks);
      // An empty result means the study stopped on cancel; resamplesStarted tells whether the
      // curves had already been completed before the stop.
      if (result) {
        uncertainty = std::move(result->dataUncertainty);
      } else {
        failure = run->resamplesStarted ? "Cancelled: the data uncertainty is not complete."
                                        : "Cancelled: the curves are not complete.";
      }
    } catch (const std::exception& error) {
      failure = QString::fromStdString(error.what());
    }
    // Finish must touch widgets, so it is queued to the window's thread instead of being called
    // from the worker.
    QMetaObject::invokeMethod(
        this, [this, run, failure, uncertainty] { Finish(run, failure, uncertainty); }, Qt::QueuedConnection);
  });
  threads_.push_back(thread);
  // Each thread removes itself from threads_ once it ends, so the destructor waits only for
  // threads still alive.
  connect(thread, &QThread::finished, this, [this, thread] {
    std::erase(threads_, thread);
    thread->deleteLater();
  });
  // The worker runs at low priority so the window stays responsive while it computes.
  thread->start(QThread::LowPriority);
}

// The reports come from the computing thread and are handed to this one.
PowerStudyHooks PowerCurvesWindow::HooksFor(const std::shared_ptr<Run>& run) {
  // Bundles the callbacks the study calls from the worker thread; each one queues its work to the
  // window thread and drops it when the run has been replaced.
  PowerStudyHooks hooks;
  hooks.cancelled = [run] { return run->cancel.load(); };
  // The successesAt and dataUncertaintyAt hooks are copied from the window's members as they are
  // when the run starts.
  hooks.successesAt = successesAt;
  hooks.dataUncertaintyAt = dataUncertaintyAt;
  // A full run shows the answers as soon as they are found, before the curves are done; an
  // answers-only run keeps them in the run for FinishAnswersOnly to merge.
  hooks.answersFound = [this, run](const PowerStudyResult& answers) {
    QMetaObject::invokeMethod(this, [this, run, answers] {
      if (run != running_) return;
      if (run->answersOnly) {
        run->answers = answers;
      } else {
        shown_->answers = answers;
        ShowAnswers(answers);
      }
    }, Qt::QueuedConnection);
  };
  // Points are kept in shown_ as well as drawn, so Redraw and CompleteCurves can rebuild the
  // curves from shown_ alone.
  hooks.pointsFound = [this, run](const std::vector<CurvePoint>& points) {
    QMetaObject::invokeMethod(this, [this, run, points] {
      if (run != running_) return;
      shown_->points.insert(shown_->points.end(), points.begin(), points.end());
      AddPoints(points);
    }, Qt::QueuedConnection);
  };
  hooks.stepsDone = [this, run](int done, int total) {
    QMetaObject::invokeMethod(this, [this, run, done, total] {
      if (run == running_) ShowProgress(done, total);
    }, Qt::QueuedConnection);
  };
  // Set on the worker thread before queuing, so the cancel message chosen on that same thread sees
  // it without waiting for the queue.
  hooks.resamplesDone = [this, run](int done, int total) {
    run->resamplesStarted = true;
    QMetaObject::invokeMethod(this, [this, run, done, total] {
      if (run == running_) ShowResamplesDone(done, total);
    }, Qt::QueuedConnection);
  };
  return hooks;
}

// Only raises the flag; running_ stays set until the worker's Finish arrives, so the window keeps
// counting as running until then.
void PowerCurvesWindow::Cancel() {
  if (!running_) return;
  running_->cancel = true;
  cancelButton_->setEnabled(false);
  status_->setText("Cancelling...");
}

// Runs on the window thread when a worker ends, whether it succeeded, failed or was cancelled; a
// run that has been replaced is ignored.
void PowerCurvesWindow::Finish(const std::shared_ptr<Run>& run, const QString& failure,
                               const std::optional<DataUncertaintyReport>& uncertainty) {
  if (run != running_) return;
  running_.reset();
  // Kept so the status line can report how long the run took.
  lastMilliseconds_ = run->clock.elapsed();
  cancelButton_->setEnabled(false);
  // Three outcomes: an answers-only success merges answers into the drawn curves, a full success
  // marks the chart complete, and a failure or cancel falls back to the last complete curves.
  if (failure.isEmpty() && run->answersOnly) {
    FinishAnswersOnly(*run, uncertainty);
  } else if (failure.isEmpty()) {
    complete_ = true;
    QString done = QStringLiteral("Computed in %1 s.").arg(QString::number(lastMilliseconds_ / 1000.0, 'f', 1));
    if (uncertainty) {
      shown_->uncertainty = uncertainty;
      ShowUncertainty(*uncertainty);
      // A failed uncertainty search does not fail the curves; its error is appended to the status
      // line instead.
      if (!uncertainty->result.error.empty()) done += " " + QString::fromStdString(uncertainty->result.error) + ".";
    }
    // A copy of the complete state, restored on a later cancel or failure so a half-drawn chart
    // never stays on show.
    lastComplete_ = shown_;
    status_->setText(done);
    progress_->setValue(progress_->maximum());
  } else {
    // The last complete curves come back, marked out of date when they no
    // longer match; an incomplete chart is never left to be saved.
    if (lastComplete_) {
      shown_ = lastComplete_;
      complete_ = true;
      Redraw();
    } else if (run->request.dataUncertainty) {
      assurance_->Clear(failure);
    }
    status_->setText(lastComplete_ && failure.startsWith("Cancelled")
                         ? QStringLiteral("Cancelled: the curves shown are the last complete ones.")
                         : failure);
  }
  Follow();
  // running_ can be set again here only when FinishAnswersOnly found the answers beyond the drawn
  // curves and started a full run.
  if (running_) return;  // the curves are computed after the answers
  emit ComputationEnded();
}

// An answer beyond the drawn range, or none reached, needs longer curves, so a full run is started
// instead of merging.
void PowerCurvesWindow::FinishAnswersOnly(const Run& run, const std::optional<DataUncertaintyReport>& uncertainty) {
  // An answer beyond the drawn curves, or none, needs curves drawn further.
  const TargetReport& target = *run.answers->target;
  const std::int32_t range = shown_->answers->curve->range;
  // With range 400, answers at 120 and 380 count as drawn, while one at 520, or one not reached,
  // forces the full run; a fixed largest size always counts as drawn.
  const bool drawn = largestBox_->value() > 0 ||
                     std::all_of(target.answers.begin(), target.answers.end(), [range](const TargetAnswer& answer) {
                       return answer.reached && answer.hauls && *answer.hauls <= range;
                     });
  if (!drawn) {
    Start();
    return;
  }
  PowerStudyResult answers = *run.answers;
  // The new search result carries no curve part, so the curve description of the answers on show
  // is kept with it.
  answers.curve = shown_->answers->curve;
  shown_->request = run.request;
  shown_->answers = answers;
  shown_->uncertainty = uncertainty;
  complete_ = true;
  lastComplete_ = shown_;
  Redraw();
  status_->setText(QStringLiteral("Answers computed in %1 s; the curves were already there.")
                       .arg(QString::number(lastMilliseconds_ / 1000.0, 'f', 1)));
  progress_->setValue(progress_->maximum());
}

// Empties every series and answer text but keeps the axes, their scale and the target line, so a
// new run redraws into the same chart.
void PowerCurvesWindow::ClearCurves() {
  for (Curve& curve : curves_) {
    for (QLineSeries* series : {curve.line, curve.low, curve.high, curve.range}) series->clear();
    curve.mark->clear();
    curve.line->setName(QString());
    curve.answer->clear();
  }
  rangeNote_->clear();
  fewCatches_->clear();
  fewCatches_->hide();
}

// Rebuilds the whole chart and the assurance tab from shown_, as used after restoring the last
// complete state or merging answers.
void PowerCurvesWindow::Redraw() {
  ClearCurves();
  if (!shown_) return;
  // The last complete curves may come back after a cancel: the title is
  // theirs, not the cancelled computation's.
  chart_->setTitle(CurvesTitle(shown_->request.trials));
  if (shown_->answers) ShowAnswers(*shown_->answers);
  AddPoints(shown_->points);
  if (shown_->uncertainty) {
    ShowUncertainty(*shown_->uncertainty);
  } else {
    assurance_->Clear(UncertaintyOffTitle);
  }
}

QString PowerCurvesWindow::NumberText(double value) const {
  return ShortNumberText(value, QString::fromStdString(model_.format.decimalSeparator));
}

QString PowerCurvesWindow::PercentText(double percent) const { return NumberText(percent) + " %"; }

QString PowerCurvesWindow::ReductionText(float effect) const { return PercentText(static_cast<double>(effect) * 100); }

// The cases are checked in order: an error, then not reached, then a size. hauls 240, haulsLow 200
// and no haulsHigh with maxHauls 1000 give "240 hauls (200 to beyond 1000)" after the reduction
// prefix.
QString PowerCurvesWindow::AnswerText(float effect, const TargetAnswer& answer, std::int32_t maxHauls) const {
  const QString reduction = ReductionText(effect) + ": ";
  if (!answer.error.empty()) return reduction + QString::fromStdString(answer.error);
  if (!answer.reached) return reduction + QStringLiteral("not reached up to %1 hauls").arg(maxHauls);
  const QString high = answer.haulsHigh ? QString::number(*answer.haulsHigh)
                                        : QStringLiteral("beyond %1").arg(maxHauls);
  return reduction + QStringLiteral("%1 hauls (%2 to %3)").arg(*answer.hauls).arg(*answer.haulsLow).arg(high);
}

// With a size at the answered level that size is given; with no resample searchable at all that is
// said; otherwise the size was not reached within maxHauls.
QString PowerCurvesWindow::AssuranceText(const ReductionUncertainty& reduction, std::int32_t maxHauls) const {
  const QString level = QStringLiteral("; %1 % assurance: ").arg(AssuranceLevels[AnsweredLevel]);
  if (const auto hauls = reduction.figures.haulsAt[AnsweredLevel]) return level + QStringLiteral("%1 hauls").arg(*hauls);
  if (reduction.figures.evaluable == 0) return level + QStringLiteral("no resample could be searched");
  return level + QStringLiteral("not reached up to %1 hauls").arg(maxHauls);
}

// Names the trials of the curves on show, not the box's current value.
QString PowerCurvesWindow::RangeNoteText() const {
  if (!shown_) return {};
  return QStringLiteral(
             "In brackets: the trial sizes that %1 simulated trials per size cannot tell apart from the answer. "
             "The smallest might already reach the target power, the largest surely does (95 % intervals); "
             "more trials per size narrow the range.")
      .arg(shown_->request.trials);
}

// Marks each answer on the chart and writes its text; the scale is chosen and the axes set first,
// so the marks and ranges land on the final axes.
void PowerCurvesWindow::ShowAnswers(const PowerStudyResult& answers) {
  // The window asks for both, so both are there.
  const TargetReport& target = *answers.target;
  const std::int32_t range = answers.curve->range;
  ChooseScale(answers);
  SetRange(range);
  // Marks and ranges of every reduction are cleared, even those with no answer in this report, so
  // none from earlier answers are left behind.
  for (Curve& curve : curves_) {
    curve.mark->clear();
    curve.range->clear();
  }
  for (std::size_t reduction = 0; reduction < curves_.size() && reduction < target.answers.size(); ++reduction) {
    Curve& curve = curves_[reduction];
    const TargetAnswer& answer = target.answers[reduction];
    curve.line->setName(ReductionText(target.effects[reduction]));
    // The mark sits at the answer's size and estimated power; the range runs at the target level
    // from haulsLow to haulsHigh, or to the curve range when no upper size was found.
    if (answer.reached && answer.estimate) {
      curve.mark->append(*answer.hauls, answer.estimate->power);
      curve.range->append(*answer.haulsLow, ShownTarget());
      curve.range->append(answer.haulsHigh.value_or(range), ShownTarget());
    }
  }
  // The sentence comes from the records the answers were computed for, and an empty one hides the
  // label.
  const QString sentence = QString::fromStdString(FewCatchesSentence(shown_->request.records.data));
  fewCatches_->setText(sentence);
  fewCatches_->setVisible(!sentence.isEmpty());
  WriteAnswers();
}

// Parses the field rates first so their problem text updates even when no answers are on show yet.
void PowerCurvesWindow::WriteAnswers() {
  const QString separator = QString::fromStdString(model_.format.decimalSeparator);
  const FieldRatesReading field = ReadFieldRates(haulsPerDayBox_->text(), costPerDayBox_->text(), separator);
  fieldProblem_->setText(field.problem);
  if (!shown_ || !shown_->answers) return;
  const TargetReport& target = *shown_->answers->target;
  for (std::size_t reduction = 0; reduction < curves_.size() && reduction < target.answers.size(); ++reduction) {
    const TargetAnswer& answer = target.answers[reduction];
    const float effect = target.effects[reduction];
    QString text = AnswerText(effect, answer, target.maxHauls);
    // The assurance size is appended only when the uncertainty search had no error and has an
    // entry for this reduction.
    if (shown_->uncertainty && shown_->uncertainty->result.error.empty() &&
        reduction < shown_->uncertainty->result.reductions.size()) {
      text += AssuranceText(shown_->uncertainty->result.reductions[reduction], shown_->uncertainty->maxHauls);
    }
    // A second line in field units is added only when the rates parse and the answer was reached.
    if (field.rates && answer.reached) {
      text += "\n" + FieldUnitsText(answer, effect, shown_->request.records.data.DataMean, *field.rates, separator);
    }
    curves_[reduction].answer->setText(text);
  }
  rangeNote_->setText(RangeNoteText());
}

// Points of a reduction without an estimate are skipped, so its curve simply has no vertex at that
// size; each series gets a single batch append.
void PowerCurvesWindow::AddPoints(const std::vector<CurvePoint>& points) {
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

// The range is reset on each report because the total differs between the curve steps and the
// resamples.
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
  WriteAnswers();
  std::vector<QString> names;
  for (const ReductionUncertainty& reduction : uncertainty.result.reductions) {
    names.push_back(ReductionText(reduction.effect));
  }
  assurance_->Show(uncertainty, names,
                   QStringLiteral("Share of the %1 resamples of the data that reach %2 power at or below each size; "
                                  "marked: 50, 80 and 90 % assurance")
                       .arg(uncertainty.resamples)
                       .arg(PercentText(ShownTarget())));
}

// The log axis cannot start at 0, so it starts at SmallestEvaluatedSize and ends at least one
// above it, keeping a non-empty range even when largest is that small.
void PowerCurvesWindow::SetRange(std::int32_t largest) {
  xAxis_->setRange(0, largest);
  xAxis_->setTickInterval(TickInterval(largest));
  logAxis_->setRange(SmallestEvaluatedSize, std::max(largest, SmallestEvaluatedSize + 1));
  MoveTargetLine();
}

// Once a request is on show the line follows its target, not the box, so editing the box does not
// move the line before the answers change.
double PowerCurvesWindow::ShownTarget() const {
  return shown_ ? shown_->request.target->power.Nearest() : targetBox_->value();
}

// The line runs from end to end of whichever size axis is visible, so on the log axis it never has
// a point at size 0.
void PowerCurvesWindow::MoveTargetLine() {
  const double target = ShownTarget();
  targetLine_->setName("target " + PercentText(target));
  const bool logarithmic = LogarithmicSizes();
  const double from = logarithmic ? logAxis_->min() : xAxis_->min();
  const double to = logarithmic ? logAxis_->max() : xAxis_->max();
  targetLine_->replace(QList<QPointF>{QPointF(from, target), QPointF(to, target)});
}

// Unless the user picked a scale, it turns logarithmic when the largest reached answer exceeds
// twenty times the smallest: 10 and 250 give log, 10 and 200 stay linear, and no reached answer
// stays linear.
void PowerCurvesWindow::ChooseScale(const PowerStudyResult& answers) {
  if (scaleChosenByUser_) return;
  std::int32_t least = 0, most = 0;
  for (const TargetAnswer& answer : answers.target->answers) {
    if (!answer.reached || !answer.hauls) continue;
    least = least ? std::min(least, *answer.hauls) : *answer.hauls;
    most = std::max(most, *answer.hauls);
  }
  const bool logarithmic = least > 0 && most > LogarithmicSpread * least;
  const QSignalBlocker quiet(logBox_);
  logBox_->setChecked(logarithmic);
  SetScale(logarithmic);
}

// The visible axis is the scale state; no separate flag is kept.
QAbstractAxis* PowerCurvesWindow::SizeAxis() const {
  return logAxis_->isVisible() ? static_cast<QAbstractAxis*>(logAxis_) : xAxis_;
}

bool PowerCurvesWindow::LogarithmicSizes() const { return logAxis_->isVisible(); }

// Shows the chosen axis, redraws the target line for it, then moves every chart series, the target
// line included, from the old size axis to the new one.
void PowerCurvesWindow::SetScale(bool logarithmic) {
  if (logarithmic == LogarithmicSizes()) return;
  QAbstractAxis* from = SizeAxis();
  QAbstractAxis* to = logarithmic ? static_cast<QAbstractAxis*>(logAxis_) : xAxis_;
  from->setVisible(false);
  to->setVisible(true);
  MoveTargetLine();  // first, so that no point of it lies at size 0 on a logarithmic axis
  for (QAbstractSeries* series : chart_->series()) {
    series->detachAxis(from);
    series->attachAxis(to);
  }
}

// A hidden window ignores setting changes; Open starts the run when it is shown again.
void PowerCurvesWindow::SettingChanged() {
  if (isVisible()) Start();
}

// With automatic length, the curves reach a target only when every reduction has some point whose
// successes and trials reach it; called only when shown_ is present.
bool PowerCurvesWindow::CurvesCoverTarget(const TargetPower& target) const {
  if (largestBox_->value() > 0) return true;  // the curves end at the largest size, whatever the target
  for (std::size_t reduction = 0; reduction < curves_.size(); ++reduction) {
    const bool reached = std::any_of(shown_->points.begin(), shown_->points.end(), [&](const CurvePoint& point) {
      if (reduction >= point.values.size() || !point.values[reduction].estimate) return false;
      const PowerEstimate& estimate = *point.values[reduction].estimate;
      return ReachesTarget(estimate.successes, estimate.trials, target);
    });
    if (!reached) return false;
  }
  return true;
}

// A target change on complete curves that reach it reruns only the searches and keeps the curves;
// anything else restarts the full computation.
void PowerCurvesWindow::TargetChanged() {
  if (!isVisible()) return;
  // Only the target differs from the curves on show, and they reach it:
  // the searches are run again and the curves kept.
  if (!running_ && complete_ && shown_ && shown_->answers && shown_->answers->curve) {
    // The shown request with only its target power replaced; if it then equals the current
    // request, the target was the sole difference.
    PowerStudyRequest asked = shown_->request;
    const PowerStudyRequest now = RequestNow();
    asked.target->power = now.target->power;
    if (asked == now && CurvesCoverTarget(now.target->power)) {
      StartRun(true);
      return;
    }
  }
  Start();
}

// While running, the running request is compared; otherwise the shown curves are out of date when
// incomplete or no longer matching. With nothing shown, nothing is out of date.
bool PowerCurvesWindow::OutOfDate() const {
  if (running_) return !(running_->request == RequestNow());
  return shown_ && (!complete_ || !(shown_->request == RequestNow()));
}

// Called by the timer every FollowMilliseconds and after each start and finish; greys the answers,
// shows the recompute button and marks the title while the chart no longer matches.
void PowerCurvesWindow::Follow() {
  const bool outOfDate = OutOfDate();
  recomputeButton_->setVisible(outOfDate);
  for (Curve& curve : curves_) curve.answer->setEnabled(!outOfDate);
  const QString title = chart_->title();
  const QString mark = QStringLiteral(" (out of date)");
  if (outOfDate && !title.endsWith(mark)) chart_->setTitle(title + mark);
  if (!outOfDate && title.endsWith(mark)) chart_->setTitle(title.chopped(mark.size()));
  sensitivity_->Follow();
}

// Starts following the records whenever the window is shown, including after a minimise.
void PowerCurvesWindow::showEvent(QShowEvent* event) {
  following_->start();
  QWidget::showEvent(event);
}

// A spontaneous hide comes from the window system, such as minimising, and lets the run go on; a
// hide by the program, such as close, stops following and cancels both computations.
void PowerCurvesWindow::hideEvent(QHideEvent* event) {
  // Closed, not minimised: nobody is waiting for the curves any more.
  if (!event->spontaneous()) {
    following_->stop();
    Cancel();
    sensitivity_->Cancel();
  }
  QWidget::hideEvent(event);
}

// PNG, SVG and PDF names need complete curves before anything is written; any failure to write is
// reported with the file name.
void PowerCurvesWindow::SaveChosenPicture() {
  const QString fileName = chooseFile ? chooseFile() : QString();
  if (fileName.isEmpty()) return;
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  const bool knownForm = suffix == "png" || suffix == "svg" || suffix == "pdf";
  if (knownForm && !complete_) {
    reportProblem("There are no complete curves to save yet: compute them first.");
    return;
  }
  if (!SavePicture(fileName)) reportProblem(QStringLiteral("The picture could not be written to %1.").arg(fileName));
}

// The title falls back to the lower-limit test text when no test label was recorded; the notes are
// the range note when present, then the data set line, then the program line.
PictureTexts PowerCurvesWindow::PictureTextsNow() const {
  PictureTexts texts;
  if (!shown_) return texts;
  const PowerStudyRequest& request = shown_->request;
  texts.title = QStringLiteral("Power curves: %1; target power %2")
                    .arg(shown_->test.isEmpty() ? QString::fromUtf8(texts::LowerLimitTest) : shown_->test,
                         PercentText(request.target->power.Nearest()));
  if (!rangeNote_->text().isEmpty()) texts.notes.append(rangeNote_->text());
  texts.notes.append(DataSetLine(request.records.data, QString::fromStdString(model_.format.decimalSeparator)));
  texts.notes.append(ProgramLine());
  return texts;
}

QStringList PowerCurvesWindow::LegendNames() const {
  QStringList names;
  for (const Curve& curve : curves_) names.append(curve.line->name());
  return names;
}

// The assurance tab is saved as it stands; the curves tab is saved only complete, with its legend,
// title and layout changed for the picture and restored afterwards.
bool PowerCurvesWindow::SavePicture(const QString& fileName) {
  if (tabs_->currentWidget() == assurance_) return SaveChartPicture(*assurance_, fileName, Caption);
  if (!complete_ || !shown_ || !shown_->answers) return false;  // never an empty or half-drawn chart
  // The legend names the answers in the picture, so that it reads alone.
  const TargetReport& target = *shown_->answers->target;
  const QStringList screenNames = LegendNames();
  for (std::size_t reduction = 0; reduction < curves_.size() && reduction < target.answers.size(); ++reduction) {
    curves_[reduction].line->setName(
        AnswerText(target.effects[reduction], target.answers[reduction], target.maxHauls));
  }
  const QString screenTitle = chart_->title();
  // 14 is the length of " (out of date)", so a title carrying the mark loses exactly that suffix
  // and any other keeps its full text.
  chart_->setTitle(screenTitle.chopped(screenTitle.endsWith(" (out of date)") ? 14 : 0));
  // The answers are too long for one row under the chart: they go beside it.
  chart_->legend()->setAlignment(Qt::AlignRight);
  SettleLayout(*chart_);
  const bool written = SaveChartPicture(*view_, fileName, PictureTextsNow());
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setTitle(screenTitle);
  for (std::size_t reduction = 0; reduction < curves_.size(); ++reduction) {
    // Restores the legend names captured by LegendNames before the answers replaced them.
    curves_[reduction].line->setName(screenNames[static_cast<qsizetype>(reduction)]);
  }
  SettleLayout(*chart_);
  return written;
}

// Read-back accessors for the drawn series; curves_.at throws for a reduction out of range.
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

// A snapshot of the complete results on show, with the collected points put back into the curve
// part, plus any sensitivity maps computed for the same study and the field rates as they parse
// now.
std::optional<PowerCurvesWindow::ShownCurves> PowerCurvesWindow::CompleteCurves() const {
  if (!complete_ || !shown_ || !shown_->answers) return std::nullopt;
  ShownCurves shown{shown_->request, *shown_->answers, std::nullopt};
  if (shown.result.curve) shown.result.curve->points = shown_->points;
  shown.result.dataUncertainty = shown_->uncertainty;
  // A map goes with the curves when its study asks what theirs does, the
  // parts aside: the same records, trials and target.
  const auto partsAside = [](PowerStudyRequest study) {
    study.curve.reset();
    study.dataUncertainty.reset();
    study.map.reset();
    study.rateMap.reset();
    return study;
  };
  const PowerStudyRequest curvesStudy = partsAside(shown_->request);
  if (const auto map = sensitivity_->MapShown(); map && partsAside(map->study) == curvesStudy) {
    shown.request.map = map->study.map;
    shown.result.map = map->map;
  }
  if (const auto rateMap = sensitivity_->RateMapShown(); rateMap && partsAside(rateMap->study) == curvesStudy) {
    shown.request.rateMap = rateMap->study.rateMap;
    shown.result.rateMap = rateMap->map;
  }
  shown.fieldRates = ReadFieldRates(haulsPerDayBox_->text(), costPerDayBox_->text(),
                                    QString::fromStdString(model_.format.decimalSeparator))
                         .rates;
  return shown;
}

}  // namespace quorvel::ui
