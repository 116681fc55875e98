// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sensitivity_tab.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <exception>

#include "model/power_curve.h"
#include "ui/file_chooser.h"
#include "ui/picture_lines.h"
#include "ui/power_heat_map.h"
#include "ui/program_number_boxes.h"

namespace quorvel::ui {

namespace {

// Keyboard tracking is off, so a typed number becomes the value only on Enter or leaving the box,
// not at each digit.
ProgramSpinBox* RangeBox(const char* name, int least, int most, int step, int value, const QString& suffix) {
  auto* box = new ProgramSpinBox;
  box->setObjectName(name);
  box->setRange(least, most);
  box->setSingleStep(step);
  box->setValue(value);
  box->setSuffix(suffix);
  // The box is returned without a parent; the layout it is added to takes it.
  box->setKeyboardTracking(false);
  return box;
}

// As ProgramDoubleSpinBox writes its values; 0.394 with two decimals and "," gives "0,39".
QString Figure(double value, const QString& separator, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  text.replace(u'.', separator);
  return text;
}

// What each map is computed from: the reduction x size map from the data
// set, the test and its criterion; the rate map from the settings'
// reductions, the test and its criterion, building its own data sets; both
// from the trials per size and the target.
bool SameMapInputs(const SensitivityRequest& a, const SensitivityRequest& b) {
  // maxHauls and the test's display name are not compared, so changing them leaves a shown map up
  // to date.
  return a.records.data == b.records.data && a.records.test == b.records.test &&
         a.records.settings.Criterion == b.records.settings.Criterion && a.trials == b.trials && a.target == b.target;
}

bool SameRateMapInputs(const SensitivityRequest& a, const SensitivityRequest& b) {
  // The data set is not compared here; maxHauls is, because the rate map's squares are trial sizes
  // searched up to it.
  return a.records.settings.Effects == b.records.settings.Effects && a.records.test == b.records.test &&
         a.records.settings.Criterion == b.records.settings.Criterion && a.trials == b.trials &&
         a.target == b.target && a.maxHauls == b.maxHauls;
}

}  // namespace

// One job per computation, shared between this thread and the worker; the worker fills the result
// members and then posts Finish, and only Finish reads them here.
struct SensitivityTab::Job {
  SensitivityRequest request;
  std::optional<RateMapAxes> rateAxes;  // of a rate map's job
  // Atomic because this thread sets it while the worker polls it.
  std::atomic<bool> cancel{false};
  QString failure;
  std::optional<PowerMap> map;
  std::optional<RateMap> rateMap;
  // Set by the work when its computation returned nothing.
  bool cancelled = false;
  // Started in StartJob and read in Finish for the seconds shown.
  QElapsedTimer clock;
};

// requestNow_ is called at each computation and at each out-of-date check; meanText_ may be empty,
// and ComputeRateMap checks it.
SensitivityTab::SensitivityTab(std::function<SensitivityRequest()> requestNow, QString separator,
                               std::function<QString()> meanText, QWidget* parent)
    : QWidget(parent),
      requestNow_(std::move(requestNow)),
      separator_(std::move(separator)),
      meanText_(std::move(meanText)) {
  // The reductions start at 10 to 90 % with a step of 10; the step box itself moves by 1.
  fromPercent_ = RangeBox("MapFromPercent", LeastMapPercent, MostMapPercent, 5, 10, " %");
  toPercent_ = RangeBox("MapToPercent", LeastMapPercent, MostMapPercent, 5, 90, " %");
  stepPercent_ = RangeBox("MapStepPercent", 1, MostMapPercent, 1, 10, " %");
  // The sizes start at 20 to 1000 with a step of 20.
  fromSize_ = RangeBox("MapFromSize", SmallestEvaluatedSize, PowerLimits::MostHauls, 2, 20, "");
  toSize_ = RangeBox("MapToSize", SmallestEvaluatedSize, PowerLimits::MostHauls, 100, 1000, "");
  stepSize_ = RangeBox("MapStepSize", 2, PowerLimits::MostHauls, 2, 20, "");
  mapButton_ = new QPushButton("Compute &map");
  mapButton_->setObjectName("ComputeMapButton");
  connect(mapButton_, &QPushButton::clicked, this, &SensitivityTab::ComputeMap);
  saveMapButton_ = new QPushButton("Save map picture...");
  saveMapButton_->setObjectName("SaveMapButton");
  connect(saveMapButton_, &QPushButton::clicked, this, &SensitivityTab::SaveChosenMapPicture);

  auto* ranges = new QGridLayout;
  const auto addRange = [&](int row, const char* text, QSpinBox* from, QSpinBox* to, QSpinBox* step) {
    auto* label = new QLabel(text);
    // The mnemonic of each row's label moves focus to its "from" box.
    label->setBuddy(from);
    ranges->addWidget(label, row, 0);
    ranges->addWidget(from, row, 1);
    ranges->addWidget(new QLabel("to"), row, 2);
    ranges->addWidget(to, row, 3);
    ranges->addWidget(new QLabel("step"), row, 4);
    ranges->addWidget(step, row, 5);
  };
  addRange(0, "&Reductions from", fromPercent_, toPercent_, stepPercent_);
  addRange(1, "Si&zes from", fromSize_, toSize_, stepSize_);
  ranges->setColumnStretch(6, 1);
  ranges->addWidget(mapButton_, 0, 7);
  ranges->addWidget(saveMapButton_, 1, 7);

  heatMap_ = new PowerHeatMap;
  heatMap_->setObjectName("HeatMap");
  // MapPictureTexts cuts this text at " Hover", so the picture's note drops the last sentence;
  // rewording that sentence changes what pictures say.
  mapNote_ = new QLabel(
      "Colour: the power at each reduction and trial size. The line parts the squares that reach the target power "
      "from those that do not; rings (a dotted line on thin squares) mark the least reduction of the map that "
      "reaches it at each size. "
      "Hover over a square for its figure and 95 % interval.");
  mapNote_->setWordWrap(true);

  means_ = new QLineEdit;
  means_->setObjectName("RateMapMeans");
  means_->setToolTip("Catches per haul, apart by spaces or semicolons");
  ratios_ = new QLineEdit("1.5; 2.6; 5");
  ratios_->setObjectName("RateMapRatios");
  ratios_->setToolTip("Variance divided by mean, each above 1, apart by spaces or semicolons");
  // The default ratios are written with "." and then given the user's separator; with "," they
  // read "1,5; 2,6; 5", which ListOf still splits at the semicolons.
  if (separator_ != ".") ratios_->setText(QString("1.5; 2.6; 5").replace(u'.', separator_));
  reduction_ = new QComboBox;
  reduction_->setObjectName("RateMapReduction");
  // Choosing another reduction only redraws the table from the stored rate map; nothing is
  // computed.
  connect(reduction_, &QComboBox::currentIndexChanged, this, &SensitivityTab::ShowRateMap);
  rateButton_ = new QPushButton("Compute r&ate map");
  rateButton_->setObjectName("ComputeRateMapButton");
  connect(rateButton_, &QPushButton::clicked, this, &SensitivityTab::ComputeRateMap);
  rateTable_ = new QTableWidget;
  rateTable_->setObjectName("RateMapTable");
  rateTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rateTable_->setMinimumHeight(90);
  rateTable_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  rateTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  rateTable_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rateNote_ = new QLabel(
      "Each square: the trial size that reaches the target for the chosen reduction, on the data set built from "
      "that mean and variance, with the mean and variance the built data set really has. A built data set keeps "
      "only part of a large variance (a typed mean 0.5 and variance 5 build a data set of mean 0.39 and variance "
      "2.14).");
  rateNote_->setObjectName("RateMapNote");
  rateNote_->setWordWrap(true);

  auto* rateGroup = new QGroupBox("Rate and dispersion (data sets built from a mean and a variance)");
  auto* rateLayout = new QVBoxLayout(rateGroup);
  auto* rateRow = new QHBoxLayout;
  const auto addLabelled = [&](const char* text, QWidget* box) {
    auto* label = new QLabel(text);
    label->setBuddy(box);
    rateRow->addWidget(label);
    rateRow->addWidget(box, 1);
  };
  addLabelled("M&eans:", means_);
  addLabelled("&Variance / mean:", ratios_);
  addLabelled("Re&duction:", reduction_);
  rateRow->addWidget(rateButton_);
  rateLayout->addLayout(rateRow);
  rateLayout->addWidget(rateTable_, 1);
  rateLayout->addWidget(rateNote_);

  progress_ = new QProgressBar;
  progress_->setLocale(ProgramDigits());
  // The range 0 to 1 at 0 is the idle bar; StartJob makes it a busy bar until the first progress
  // report, and Finish sets it back.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  cancelButton_ = new QPushButton("Cancel");
  cancelButton_->setObjectName("SensitivityCancelButton");
  cancelButton_->setEnabled(false);
  connect(cancelButton_, &QPushButton::clicked, this, &SensitivityTab::Cancel);
  recomputeButton_ = new QPushButton("Out of date: Recompute");
  recomputeButton_->setObjectName("RecomputeMapsButton");
  // Follow shows this button only when a shown map no longer matches the inputs and nothing is
  // running.
  recomputeButton_->setVisible(false);
  connect(recomputeButton_, &QPushButton::clicked, this, &SensitivityTab::Recompute);
  status_ = new QLabel;
  status_->setObjectName("SensitivityStatus");
  status_->setWordWrap(true);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(cancelButton_);
  progressRow->addWidget(status_, 2);
  progressRow->addWidget(recomputeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(ranges);
  layout->addWidget(heatMap_, 1);
  layout->addWidget(mapNote_);
  layout->addWidget(rateGroup);
  layout->addLayout(progressRow);

  // A no-op default, so SaveChosenMapPicture can report without checking; chooseFile has no
  // default and is checked there instead.
  reportProblem = [](const QString&) {};
}

SensitivityTab::~SensitivityTab() {
  // Only the running job still needs its flag set; each job that StartJob replaced was cancelled
  // then.
  if (running_) running_->cancel = true;
  // Each worker is waited for before the members it reaches through this are destroyed; threads_
  // holds every thread whose finished handler has not yet run.
  for (QThread* thread : threads_) {
    thread->wait();
    delete thread;
  }
}

std::vector<std::string> SensitivityTab::ListOf(const QString& text) const {
  // With "," as the decimal separator only spaces and semicolons part the numbers.
  const QRegularExpression apart(separator_ == "," ? QStringLiteral("[\\s;]+") : QStringLiteral("[\\s;,]+"));
  std::vector<std::string> items;
  for (QString item : text.split(apart, Qt::SkipEmptyParts)) {
    // Items leave with "." as their separator; with "," the text "0,5; 2" gives "0.5" and "2".
    // Empty text gives no items.
    item.replace(separator_, QStringLiteral("."));
    items.push_back(item.toStdString());
  }
  return items;
}

void SensitivityTab::ComputeMap() {
  const std::vector<std::int32_t> percents =
      MapPercents(fromPercent_->value(), toPercent_->value(), stepPercent_->value());
  const std::vector<std::int32_t> sizes = CurveSizes(fromSize_->value(), toSize_->value(), stepSize_->value());
  // A refusal is only shown in the status; no job starts and a job already running goes on.
  if (const std::optional<std::string> refusal = PowerMapRangesRefusal(percents, sizes)) {
    status_->setText(QString::fromStdString(*refusal));
    return;
  }
  auto job = std::make_shared<Job>();
  // The request is taken now on this thread, so edits made while the job runs do not reach it; the
  // ranges are captured by value.
  job->request = requestNow_();
  StartJob(job, [percents, sizes](Job& work, const Progress& progress) {
    work.map = ComputeSensitivityMap(work.request, percents, sizes, work.cancel, progress);
    work.cancelled = !work.map;
  });
  // Set after StartJob, which leaves the status untouched.
  status_->setText(
      QStringLiteral("Computing the map: %1 reductions x %2 sizes...").arg(percents.size()).arg(sizes.size()));
}

void SensitivityTab::ComputeRateMap() {
  // An empty means box is filled from meanText_, and the filled text stays in the box for later
  // runs.
  if (means_->text().trimmed().isEmpty() && meanText_) means_->setText(meanText_().trimmed());
  const std::vector<std::string> means = ListOf(means_->text());
  const std::vector<std::string> ratios = ListOf(ratios_->text());
  if (const std::optional<std::string> refusal = RateMapAxesRefusal(means, ratios)) {
    status_->setText(QString::fromStdString(*refusal));
    return;
  }
  auto job = std::make_shared<Job>();
  job->request = requestNow_();
  // The axes are kept with the job so RateMapShown can rebuild the study of the rate map it shows.
  job->rateAxes = RateMapAxes{means, ratios};
  StartJob(job, [means, ratios](Job& work, const Progress& progress) {
    work.rateMap = ComputeSensitivityRateMap(work.request, means, ratios, work.cancel, progress);
    work.cancelled = !work.rateMap;
  });
  status_->setText(
      QStringLiteral("Computing the rate map: %1 means x %2 ratios...").arg(means.size()).arg(ratios.size()));
}

void SensitivityTab::StartJob(const std::shared_ptr<Job>& job, const Work& work) {
  // The old job is only flagged, not waited for; its thread runs until it sees the flag, and its
  // Finish is ignored because it is no longer running_.
  if (running_) running_->cancel = true;
  running_ = job;
  job->clock.start();
  cancelButton_->setEnabled(true);
  progress_->setRange(0, 0);
  // Progress comes from the computing thread and is handed to this one.
  const Progress progress = [this, job](int done, int total) {
    QMetaObject::invokeMethod(
        this,
        [this, job, done, total] {
          if (job != running_) return;
          progress_->setRange(0, total);
          progress_->setValue(done);
        },
        Qt::QueuedConnection);
  };
  // An exception derived from std::exception becomes the job's failure text; Finish is posted in
  // every case, after success, cancel or failure.
  QThread* thread = QThread::create([this, job, work, progress] {
    try {
      work(*job, progress);
    } catch (const std::exception& error) {
      job->failure = QString::fromStdString(error.what());
    }
    QMetaObject::invokeMethod(
        this, [this, job] { Finish(job); }, Qt::QueuedConnection);
  });
  threads_.push_back(thread);
  // The finished handler runs on this object's thread, forgets the thread and deletes it later, so
  // the destructor waits only for threads still alive.
  connect(thread, &QThread::finished, this, [this, thread] {
    std::erase(threads_, thread);
    thread->deleteLater();
  });
  thread->start(QThread::LowPriority);
}

// Cancelling only sets the flag; the job still ends through Finish, which reports the cancel. The
// button is disabled so the flag is not set twice.
void SensitivityTab::Cancel() {
  if (!running_) return;
  running_->cancel = true;
  cancelButton_->setEnabled(false);
  status_->setText("Cancelling...");
}

void SensitivityTab::Finish(const std::shared_ptr<Job>& job) {
  // A job replaced by a later one ends without touching the tab.
  if (job != running_) return;
  running_.reset();
  cancelButton_->setEnabled(false);
  progress_->setRange(0, 1);
  // A full bar only after success; a failure or a cancel empties it.
  progress_->setValue(job->failure.isEmpty() && !job->cancelled ? 1 : 0);
  // Elapsed milliseconds as seconds with one decimal; 1500 ms gives "1.5".
  const QString seconds = QString::number(job->clock.elapsed() / 1000.0, 'f', 1);
  // A failure is reported before a cancel, and a cancel before any result.
  if (!job->failure.isEmpty()) {
    status_->setText(job->failure);
  } else if (job->cancelled) {
    status_->setText("Cancelled: the maps shown are the last complete ones.");
  } else if (job->map) {
    // The request is stored only with a map that was really shown, so the out-of-date checks
    // compare against the inputs of the map on screen.
    mapRequest_ = job->request;
    heatMap_->SetMap(*job->map, job->request.target, separator_);
    status_->setText(QStringLiteral("Map computed in %1 s, %2 trials per square.").arg(seconds).arg(job->map->trials));
  } else if (job->rateMap) {
    rateMap_ = job->rateMap;
    rateRequest_ = job->request;
    rateAxes_ = job->rateAxes;
    // The chosen reduction is kept across a recompute; no selection counts as the first, and the
    // index is cut to the new item count.
    const int chosen = std::max(0, reduction_->currentIndex());
    // With the combo's signals blocked, clearing and filling it does not redraw the table for each
    // item; ShowRateMap runs once below.
    const QSignalBlocker quiet(reduction_);
    reduction_->clear();
    for (const float effect : rateMap_->effects) {
      // Each reduction is a fraction, shown times 100 as a percentage.
      reduction_->addItem(ShortNumberText(static_cast<double>(effect) * 100, separator_) + " %");
    }
    reduction_->setCurrentIndex(std::min(chosen, reduction_->count() - 1));
    ShowRateMap();
    status_->setText(QStringLiteral("Rate map computed in %1 s.").arg(seconds));
  }
  // running_ is already reset, so Follow can offer Recompute again.
  Follow();
  // The rate map that Recompute chained runs only after a map that succeeded; ComputationEnded is
  // not emitted on this path.
  if (rateMapAfterMap_ && job->map) {
    rateMapAfterMap_ = false;
    ComputeRateMap();
    return;
  }
  // Every other ending clears the chain, so a failed or cancelled map does not start the rate map,
  // nor does a later map.
  rateMapAfterMap_ = false;
  emit ComputationEnded();
}

// Rows are assumed to come mean by mean, each mean with one row per ratio in the same order; with
// 2 means and 3 ratios, row 4 goes to table row 1, column 1.
void SensitivityTab::ShowRateMap() {
  rateTable_->clear();
  if (!rateMap_ || rateMap_->rows.empty()) return;
  std::vector<std::string> means, ratios;
  for (const RateMapRow& row : rateMap_->rows) {
    // Means and ratios are collected in the order first seen, without repeats, to name the table's
    // rows and columns.
    if (std::find(means.begin(), means.end(), row.mean) == means.end()) means.push_back(row.mean);
    if (std::find(ratios.begin(), ratios.end(), row.ratio) == ratios.end()) ratios.push_back(row.ratio);
  }
  const auto typed = [this](const std::string& text) { return QString::fromStdString(text).replace(u'.', separator_); };
  rateTable_->setRowCount(static_cast<int>(means.size()));
  rateTable_->setColumnCount(static_cast<int>(ratios.size()));
  QStringList rowNames, columnNames;
  for (const std::string& mean : means) rowNames.append("mean " + typed(mean));
  for (const std::string& ratio : ratios) columnNames.append("variance / mean " + typed(ratio));
  rateTable_->setVerticalHeaderLabels(rowNames);
  rateTable_->setHorizontalHeaderLabels(columnNames);
  // With no reduction selected, the first one is shown.
  const auto reduction = static_cast<std::size_t>(std::max(0, reduction_->currentIndex()));
  for (std::size_t i = 0; i < rateMap_->rows.size(); ++i) {
    const RateMapRow& row = rateMap_->rows[i];
    const int r = static_cast<int>(i / ratios.size());
    const int c = static_cast<int>(i % ratios.size());
    QString text;
    // A row's own error comes first, then the answer's error for the chosen reduction, then the
    // hauls or the notice that the search limit was not enough; a reduction the row has no result
    // for leaves the text empty.
    if (!row.error.empty()) {
      text = QString::fromStdString(row.error);
    } else if (reduction < row.results.size()) {
      const TargetAnswer& answer = row.results[reduction];
      if (!answer.error.empty()) {
        text = QString::fromStdString(answer.error);
      } else if (answer.reached) {
        text = QStringLiteral("%1 hauls").arg(*answer.hauls);
      } else {
        text = QStringLiteral("not reached up to %1").arg(rateMap_->maxHauls);
      }
    }
    // The built data set's mean and variance are added under any text, an error included, whenever
    // the row has both.
    if (row.builtMean && row.builtVariance) {
      text += QStringLiteral("\nbuilt: mean %1, variance %2")
                  .arg(Figure(static_cast<double>(*row.builtMean), separator_, 2),
                       Figure(static_cast<double>(*row.builtVariance), separator_, 2));
    }
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // The tooltip shows the mean and variance as typed, next to the built ones in the square.
    QString tip = QStringLiteral("Typed: mean %1, variance %2").arg(typed(row.mean), typed(row.variance));
    if (!row.warning.empty()) tip += "\n" + QString::fromStdString(row.warning);
    item->setToolTip(tip);
    rateTable_->setItem(r, c, item);
  }
}

// Texts are read row by row, left to right; a square with no item gives an empty text, so the
// count is always rows times columns.
QStringList SensitivityTab::RateMapTexts() const {
  QStringList texts;
  for (int r = 0; r < rateTable_->rowCount(); ++r) {
    for (int c = 0; c < rateTable_->columnCount(); ++c) {
      const QTableWidgetItem* item = rateTable_->item(r, c);
      texts.append(item ? item->text() : QString());
    }
  }
  return texts;
}

bool SensitivityTab::MapOutOfDate() const {
  // False while no map is shown; otherwise the current request is fetched and compared at each
  // call.
  return heatMap_->HasMap() && mapRequest_ && !SameMapInputs(*mapRequest_, requestNow_());
}

bool SensitivityTab::RateMapOutOfDate() const {
  return rateMap_ && rateRequest_ && !SameRateMapInputs(*rateRequest_, requestNow_());
}

void SensitivityTab::Follow() {
  // While a job runs the button is hidden; a stale map or rate table is disabled so it looks
  // greyed.
  recomputeButton_->setVisible(!running_ && (MapOutOfDate() || RateMapOutOfDate()));
  heatMap_->setEnabled(!MapOutOfDate());
  rateTable_->setEnabled(!RateMapOutOfDate());
}

void SensitivityTab::Recompute() {
  const bool map = MapOutOfDate();
  // When both are stale the map goes first and Finish starts the rate map; starting both at once
  // would cancel the map, as StartJob cancels the running job.
  rateMapAfterMap_ = map && RateMapOutOfDate();
  if (map) {
    ComputeMap();
  } else if (RateMapOutOfDate()) {
    ComputeRateMap();
  }
  Follow();
}

QString SensitivityTab::StatusText() const { return status_->text(); }

// The study is rebuilt from the request stored with the shown map; its percents come from the map,
// its sizes from each point's hauls in order.
std::optional<SensitivityTab::ShownMap> SensitivityTab::MapShown() const {
  const std::optional<PowerMap>& map = heatMap_->Map();
  if (!map || !mapRequest_) return std::nullopt;
  ShownMap shown{StudyOf(*mapRequest_), *map};
  shown.study.map = MapRequest{map->percents, {}};
  for (const CurvePoint& point : map->points) shown.study.map->sizes.push_back(point.hauls);
  return shown;
}

std::optional<SensitivityTab::ShownRateMap> SensitivityTab::RateMapShown() const {
  // All three are stored together in Finish, so any one missing means no rate map was computed.
  if (!rateMap_ || !rateRequest_ || !rateAxes_) return std::nullopt;
  ShownRateMap shown{StudyOf(*rateRequest_), *rateMap_};
  shown.study.rateMap = *rateAxes_;
  return shown;
}

PictureTexts SensitivityTab::MapPictureTexts() const {
  PictureTexts texts;
  // Without a shown map the texts stay empty.
  if (!mapRequest_ || !heatMap_->HasMap()) return texts;
  const QString test = QString::fromStdString(mapRequest_->test);
  texts.title = QStringLiteral("Power by reduction and trial size: %1; target power %2 %")
                    .arg(test, ShortNumberText(mapRequest_->target.Nearest(), separator_));
  texts.notes.append(mapNote_->text().section(QStringLiteral(" Hover"), 0, 0) +
                     QStringLiteral(" %1 trials per square.").arg(heatMap_->Map()->trials));
  // The notes are the map's note without its hover sentence plus the trials, the data set line and
  // the program line, in that order.
  texts.notes.append(DataSetLine(mapRequest_->records.data, separator_));
  texts.notes.append(ProgramLine());
  return texts;
}

bool SensitivityTab::SaveMapPicture(const QString& fileName) {
  if (!heatMap_->HasMap()) return false;
  // The heat map is drawn at its current widget size into the place the picture gives it.
  const PictureContent map{heatMap_->size(), [this](QPainter& painter, const QRect& place) {
                             heatMap_->render(&painter, place.topLeft(), QRegion(), QWidget::DrawChildren);
                           }};
  return SavePicture(map, fileName, MapPictureTexts());
}

void SensitivityTab::SaveChosenMapPicture() {
  // The file is asked for first; an empty name, from a cancelled dialog or no chooser, ends here
  // without a message.
  const QString fileName = chooseFile ? chooseFile() : QString();
  if (fileName.isEmpty()) return;
  // Whether a map exists is checked only after the file is chosen, and its absence is reported
  // rather than left silent.
  if (!heatMap_->HasMap()) {
    reportProblem("There is no map to save yet: compute it first.");
    return;
  }
  if (!SaveMapPicture(fileName)) reportProblem(QStringLiteral("The picture could not be written to %1.").arg(fileName));
}

}  // namespace quorvel::ui
