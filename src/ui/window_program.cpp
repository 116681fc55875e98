// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include "files/observer_records.h"
#include "files/study_steps.h"
#include "io/cell_forms.h"
#include "io/whole_file.h"
#include "model/boxes.h"
#include "model/error_box_text.h"
#include "model/figure_inputs.h"
#include "model/grid_labels.h"
#include "model/power_outputs.h"
#include "report/report_contents.h"
#include "report/report_file.h"
#include "report/reproduce_command.h"
#include "ui/about_text.h"
#include "ui/busy_cursor.h"
#include "ui/result_export.h"
#include "ui/result_texts.h"
#include "ui/text_grid.h"

namespace quorvel::ui {

namespace {

QString StudyStatusText(const QString& file, bool changed) {
  if (file.isEmpty()) return changed ? QStringLiteral("New study, not saved") : QStringLiteral("New study");
  const QString name = QFileInfo(file).fileName();
  return changed ? QStringLiteral("Study %1, changes not saved").arg(name) : QStringLiteral("Study %1").arg(name);
}

const QStringList ObserverFilters{QStringLiteral("Observer records (*.csv *.tsv *.txt)"),
                                  QStringLiteral("All files (*)")};
const QStringList StudyFilters{QStringLiteral("Quorvel studies (*.json)"), QStringLiteral("All files (*)")};
const QStringList ReportFilters{QStringLiteral("Report, PDF (*.pdf)"), QStringLiteral("Report, HTML (*.html)")};

// The boxes an observer file fills.
std::map<Field, std::string> DataBoxes(const Fields& fields) {
  std::map<Field, std::string> boxes;
  for (int k = 1; k <= MaxCatch; ++k) boxes[CatchEdit(k)] = fields.Text(CatchEdit(k));
  boxes[Field::AllHaulsEdit] = fields.Text(Field::AllHaulsEdit);
  return boxes;
}

// "Read 62 hauls from records.csv": what opening observer data did.
QString ReadHaulsText(int hauls, const QString& file) {
  return QStringLiteral("Read %1 %2 from %3").arg(hauls).arg(hauls == 1 ? "haul" : "hauls", QFileInfo(file).fileName());
}

constexpr int GridCells = GridColumns * GridRows;

// "Running: cell 7 of 16": the cell a run computes now.
QString RunningText(int cell) { return QStringLiteral("Running: cell %1 of %2").arg(cell).arg(GridCells); }

// After a change of settings or data the window shows other inputs than the
// last run's figures were computed with: the screen may show them so, but no
// copy leaves with them.
const QString EarlierFiguresText =
    QStringLiteral("The grid shows figures from earlier settings. Run again to copy or export them.");

}  // namespace

WindowProgram::WindowProgram(NumberFormat format)
    : endProgram([] { QCoreApplication::quit(); }),
      Parameters(std::make_unique<TParameters>()),
      SettingsForm(std::make_unique<TSettingsForm>()),
      AboutForm(std::make_unique<TAboutForm>()),
      fields(*Parameters, *SettingsForm),
      model(fields, std::move(format)) {
  fields.Bind(&model);
  chooseFile = DialogFileChooser(Parameters.get());
  askAboutUnsavedChanges = UnsavedChangesBox(Parameters.get());
  // The model repaints the grid once after each cell it computes.
  fields.gridRepainted = [this] { ShowRunProgress(); };
  Parameters->setAcceptDrops(true);
  keysAndDrops_ = std::make_unique<KeyAndDropFilter>(
      Parameters.get(), [this](const QString& path) { Guarded([this, path] { OpenDroppedFile(path); }); });
  qApp->installEventFilter(keysAndDrops_.get());
  Parameters->Grid().cellTip = [this](int column, int row) {
    if (TextGrid::IsFixed(column, row)) return QString();
    return QString::fromStdString(CellTipText(model.cellOutcomes[row][column], model.format));
  };
  Parameters->installEventFilter(this);
  SettingsForm->installEventFilter(this);
  AboutForm->installEventFilter(this);
  guard.afterOutermost = [this] {
    // The main window was closed while a run went on: the program ends now
    // that the run has returned.
    if (closePending_) {
      closePending_ = false;
      endProgram();
    }
  };
  BindMainWindow();
  BindSettingsWindow();
  BindMenu();
  TrackStudyChanges();
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowProgram::FocusWindowChanged);
}

WindowProgram::~WindowProgram() {
  qApp->removeEventFilter(keysAndDrops_.get());
  disconnect(qGuiApp, nullptr, this, nullptr);
  fields.gridRepainted = nullptr;
  if (UserGuide) UserGuide->removeEventFilter(this);
  AboutForm->removeEventFilter(this);
  SettingsForm->removeEventFilter(this);
  Parameters->removeEventFilter(this);
}

void WindowProgram::BindMainWindow() {
  TParameters* window = Parameters.get();
  connect(window, &TParameters::DataBoxExited, this, [this] { Guarded([this] { model.PriorsArrayWorks(); }); });
  connect(window, &TParameters::RunTrialButtonClicked, this,
          [this] { Guarded([this] { Run(&Model::RunTrialButtonClick); }); });
  connect(window, &TParameters::CalcFromMeanButtonClicked, this,
          [this] { Guarded([this] { Run(&Model::CalcFromMean); }); });
  connect(window, &TParameters::ChangeSettingsButtonClicked, this,
          [this] { Guarded([this] { SettingsForm->ShowAndActivate(); }); });
  connect(window, &TParameters::InfoBtnClicked, this, [this] { Guarded([this] { AboutForm->ShowAndActivate(); }); });
  connect(window, &TParameters::BreakBtnClicked, this, [this] { Guarded([this] { model.BreakBtnClick(); }); });
}

void WindowProgram::BindSettingsWindow() {
  // A program write keeps the window quiet and runs the handler itself
  // (QtFields), so only the user's changes arrive here.
  TSettingsForm* window = SettingsForm.get();
  connect(window, &TSettingsForm::BoxChanged, this,
          [this](Field box) { Guarded([this, box] { model.FieldChanged(box); }); });
  connect(window, &TSettingsForm::TestSelectorClicked, this,
          [this] { Guarded([this] { model.TestSelectorClick(); }); });
  connect(window, &TSettingsForm::SettingsCloseBtnClicked, this,
          [this] { Guarded([this] { model.SettingsCloseBtnClick(); }); });
  connect(window, &TSettingsForm::RestoreBtnClicked, this, [this] { Guarded([this] { model.RestoreBtnClick(); }); });
}

void WindowProgram::BindMenu() {
  const auto bind = [this](MenuCommand command, std::function<void()> handler) {
    connect(Parameters->MenuAction(command), &QAction::triggered, this,
            [this, handler = std::move(handler)] { Guarded(handler); });
  };
  bind(MenuCommand::OpenObserverData, [this] { ChooseAndOpen(false); });
  bind(MenuCommand::OpenStudy, [this] { ChooseAndOpen(true); });
  bind(MenuCommand::SaveStudy, [this] { SaveStudy(); });
  bind(MenuCommand::SaveStudyAs, [this] { SaveStudyAs(); });
  bind(MenuCommand::ExportResults, [this] { ExportResults(); });
  bind(MenuCommand::ExportReport, [this] { ExportReport(); });
  // As the title bar's close box: a run going on is finished first.
  bind(MenuCommand::Quit, [this] { Parameters->close(); });
  bind(MenuCommand::CopyGrid, [this] { CopyGrid(false); });
  bind(MenuCommand::CopyGridWithIntervals, [this] { CopyGrid(true); });
  bind(MenuCommand::PowerCurves, [this] { ShowPowerCurves(); });
  // As the buttons are clicked, so that a box left runs its exit handler.
  bind(MenuCommand::RunFromHauls, [this] { Parameters->PressRunTrialButton(); });
  bind(MenuCommand::Settings, [this] { Parameters->PressChangeSettingsButton(); });
  bind(MenuCommand::Notes, [this] { AboutForm->ShowAndActivate(); });
  bind(MenuCommand::UserGuide, [this] { ShowUserGuide(); });
  bind(MenuCommand::About, [this] { ShowAbout(); });
}

void WindowProgram::TrackStudyChanges() {
  // Every change of a box or of the test, typed or written by the program.
  for (const Field box : files::StudyBoxes()) {
    QWidget* control = BoxOf(box).window == Window::Main ? Parameters->Control(box) : SettingsForm->Control(box);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      connect(edit, &QLineEdit::textChanged, this, &WindowProgram::RefreshStudyStatus);
    }
  }
  for (QRadioButton* item : SettingsForm->findChildren<QRadioButton*>()) {
    connect(item, &QRadioButton::toggled, this, &WindowProgram::RefreshStudyStatus);
  }
}

bool WindowProgram::StudyChanged() const { return files::CaptureStudy(fields) != savedStudy_; }

QString WindowProgram::StudyName() const {
  return studyFile_.isEmpty() ? QStringLiteral("Untitled study") : QFileInfo(studyFile_).fileName();
}

void WindowProgram::RefreshStudyStatus() { Parameters->SetStudyStatus(StudyStatusText(studyFile_, StudyChanged())); }

void WindowProgram::Run(void (Model::*run)()) {
  const BusyCursor busy;
  guard.ClearReported();
  // Cleared however the run ends, by its last cell, Break or an error.
  struct ProgressLine {
    TParameters& window;
    ~ProgressLine() { window.ClearStatusMessage(); }
  } const progress{*Parameters};
  // The cells of the last run count as done until this run clears them.
  Parameters->ShowStatusMessage(RunningText(1));
  ++runs_;
  meanAndVarianceRun_.reset();
  if (run == &Model::CalcFromMean) {
    meanAndVarianceRun_ = {fields.Text(Field::MeanEntryBox), fields.Text(Field::VarEntryBox)};
  }
  (model.*run)();
}

void WindowProgram::ShowRunProgress() {
  int done = 0;
  for (int row = 1; row <= GridRows; ++row)
    for (int column = 1; column <= GridColumns; ++column) done += model.cellOutcomes[row][column].shown ? 1 : 0;
  if (done < GridCells) Parameters->ShowStatusMessage(RunningText(done + 1));
}

bool WindowProgram::RefuseEarlierFigures() {
  if (WindowNamesTheFigures(fields, model.cellOutcomes)) return false;
  guard.report(EarlierFiguresText);
  return true;
}

void WindowProgram::CopyGrid(bool withIntervals) {
  if (RefuseEarlierFigures()) return;
  const std::string text = GridCopyText(GridTextsOf(fields), model.cellOutcomes, model.format, withIntervals);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool WindowProgram::SettleUnsavedChanges() {
  if (!StudyChanged()) return true;
  switch (askAboutUnsavedChanges(StudyName())) {
    case UnsavedChanges::Save: return SaveStudy();
    case UnsavedChanges::Discard: return true;
    case UnsavedChanges::Cancel: break;
  }
  return false;
}

void WindowProgram::ReportFileFault(const QString& message) {
  // Not an error of the model: the log of the run's errors keeps out of it.
  guard.report(ErrorBoxTextOf(message.toStdString()));
}

void WindowProgram::PerformSteps(const std::vector<UserStep>& steps) {
  // Each step is an event of its own: an error ends that step only.
  for (const UserStep& step : steps) Guarded([this, &step] { Perform(step, model, fields); });
}

void WindowProgram::ChooseAndOpen(bool study) {
  const std::optional<ChosenFile> chosen = chooseFile(
      study ? FileRequest{FileRequest::Purpose::Open, QStringLiteral("Open study"), StudyFilters}
            : FileRequest{FileRequest::Purpose::Open, QStringLiteral("Open observer data"), ObserverFilters});
  if (!chosen) return;
  if (study) {
    OpenStudy(chosen->path);
  } else {
    OpenObserverData(chosen->path);
  }
}

void WindowProgram::OpenDroppedFile(const QString& path) {
  if (QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0) {
    OpenStudy(path);
  } else {
    OpenObserverData(path);
  }
}

void WindowProgram::OpenObserverData(const QString& path) {
  const auto reading = files::ReadObserverRecords(path);
  if (const auto* fault = std::get_if<files::LineFault>(&reading)) return ReportFileFault(fault->Explained());
  const files::ObserverCounts& counts = std::get<files::ObserverCounts>(reading);
  PerformSteps(files::ObserverSteps(files::BoxTexts(counts)));
  Parameters->ShowStatusMessage(ReadHaulsText(counts.records, path), doneMessageMilliseconds);
  observerFile_ = ObserverFile{QFileInfo(path).fileName().toStdString(), counts.sha256, DataBoxes(fields)};
}

void WindowProgram::OpenStudy(const QString& path) {
  auto reading = files::ReadStudy(path);
  if (const auto* fault = std::get_if<files::MemberFault>(&reading)) return ReportFileFault(fault->Explained());
  // Only a study that opens replaces the one with changes, so the question
  // comes once it is read. Observer data stay in the same study and never
  // ask it.
  const bool changed = StudyChanged();
  if (!SettleUnsavedChanges()) return;
  if (changed) {
    // Saving may have written the very file to open: it opens as it is now.
    reading = files::ReadStudy(path);
    if (const auto* fault = std::get_if<files::MemberFault>(&reading)) return ReportFileFault(fault->Explained());
  }
  const files::Study& study = std::get<files::Study>(reading);
  // As a user who types the settings, closes the settings window, which
  // labels the grid, and then types the data.
  PerformSteps(files::StudySteps(study));
  studyFile_ = path;
  savedStudy_ = files::CaptureStudy(fields);
  RefreshStudyStatus();
  Parameters->ShowStatusMessage(QStringLiteral("Opened study %1").arg(QFileInfo(path).fileName()),
                                doneMessageMilliseconds);
}

bool WindowProgram::SaveStudyTo(const QString& path) {
  const files::Study study = files::CaptureStudy(fields);
  if (const auto fault = files::WriteStudy(path, study)) {
    ReportFileFault(fault->Message());
    return false;
  }
  studyFile_ = path;
  savedStudy_ = study;
  RefreshStudyStatus();
  Parameters->ShowStatusMessage(QStringLiteral("Saved study %1").arg(QFileInfo(path).fileName()),
                                doneMessageMilliseconds);
  return true;
}

bool WindowProgram::SaveStudy() {
  if (studyFile_.isEmpty()) return SaveStudyAs();
  return SaveStudyTo(studyFile_);
}

bool WindowProgram::SaveStudyAs() {
  const auto chosen = chooseFile({FileRequest::Purpose::Save, QStringLiteral("Save study"), StudyFilters});
  return chosen && SaveStudyTo(chosen->path);
}

void WindowProgram::ExportResults() {
  const auto chosen = chooseFile({FileRequest::Purpose::Save, QStringLiteral("Export results"), ExportFilters()});
  if (!chosen) return;
  std::vector<std::string> errors;
  for (const QString& text : guard.Reported()) errors.push_back(text.toStdString());
  const auto form = static_cast<ExportForm>(std::clamp(chosen->filter, 0, static_cast<int>(ExportForm::Everything)));
  // The cells' table names what each cell ran with, so it can always go.
  if (form != ExportForm::Cells && RefuseEarlierFigures()) return;
  const std::string text = ExportText(form, fields, model, std::move(errors));
  if (const auto reason = io::WriteWholeFile(chosen->path, QByteArrayView(text))) {
    return ReportFileFault(QStringLiteral("%1: cannot be written: %2").arg(chosen->path, *reason));
  }
  Parameters->ShowStatusMessage(QStringLiteral("Exported %1").arg(QFileInfo(chosen->path).fileName()),
                                doneMessageMilliseconds);
}

void WindowProgram::ExportReport() {
  const auto chosen = chooseFile({FileRequest::Purpose::Save, QStringLiteral("Export report"), ReportFilters});
  if (!chosen) return;
  if (RefuseEarlierFigures()) return;
  QString path = chosen->path;
  if (!report::ReportKindOf(path)) path += "." + FilterSuffix(ReportFilters.value(chosen->filter));

  // The curves window's study goes in when it is of the records that made
  // the grid, and those are what the boxes give now.
  const PowerRecords records{model.data, model.settings, fields.TestIndex()};
  PowerStudyRequest study;
  study.records = records;
  std::optional<PowerStudyResult> result;
  std::optional<FieldRates> fieldRates;
  const std::optional<CurvesShown> curves = shownCurves ? shownCurves() : std::nullopt;
  if (curves && curves->request.records == records && InputsNow(fields) == InputsOf(curves->request)) {
    study = curves->request;
    result = curves->result;
    fieldRates = curves->fieldRates;
  }

  report::ReportSources sources;
  if (!studyFile_.isEmpty()) sources.studyName = QFileInfo(studyFile_).completeBaseName().toStdString();
  sources.date = report::ReportDate();
  sources.format = model.format;
  sources.power = OutputsOf(study, std::move(result), fieldRates, io::ShownCells(model.cellOutcomes));
  std::vector<std::string> errors;
  for (const QString& text : guard.Reported()) errors.push_back(text.toStdString());
  // The power study's messages join the window's, as quorvel-batch's do.
  for (const std::string& message : sources.power.errors) errors.push_back(ErrorBoxText(message));
  sources.window = io::ReadWindowState(fields, std::move(errors));
  sources.data = model.data;
  sources.settings = model.settings;
  sources.test = records.test;
  sources.study = files::CaptureStudy(fields);
  if (meanAndVarianceRun_) {
    sources.origin = {report::DataOrigin::Kind::MeanAndVariance, "", "", (*meanAndVarianceRun_)[0],
                      (*meanAndVarianceRun_)[1]};
  } else if (observerFile_ && observerFile_->boxes == DataBoxes(fields)) {
    sources.origin = {report::DataOrigin::Kind::ObserverFile, observerFile_->name, observerFile_->sha256, "", ""};
  }
  report::ReproduceRequest reproduce =
      report::ReproduceRequestOf(sources.power.request, sources.power.fieldRates, sources.origin, std::max(runs_, 1));
  reproduce.studyName = sources.studyName.empty() ? report::UntitledStudy : sources.studyName;
  reproduce.reportName = QFileInfo(path).fileName().toStdString();
  sources.reproduce = report::ReproduceCommand(reproduce);
  if (const auto fault = report::WriteReport(path, report::BuildReport(sources))) {
    return ReportFileFault(QStringLiteral("%1: %2").arg(path, *fault));
  }
  Parameters->ShowStatusMessage(QStringLiteral("Exported %1").arg(QFileInfo(path).fileName()), doneMessageMilliseconds);
}

void WindowProgram::ShowAbout() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("About Quorvel"), AboutText(), QMessageBox::Ok,
                  Parameters.get());
  box.setIconPixmap(Parameters->windowIcon().pixmap(64, 64));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void WindowProgram::ShowUserGuide() {
  if (!UserGuide) {
    UserGuide = std::make_unique<UserGuideWindow>();
    UserGuide->installEventFilter(this);
  }
  UserGuide->ShowAndActivate();
}

void WindowProgram::ShowPowerCurves() {
  if (showPowerCurves) showPowerCurves();
}

void WindowProgram::Start() {
  Parameters->ShowAndActivate();
  // Whether showing a window activates it depends on the window manager, so
  // the first labelling of the grid does not wait for an activation.
  QTimer::singleShot(0, this, [this] {
    Guarded([this] { model.SetUpGrid(); });
    // What a new study is measured against: the boxes as the program starts.
    savedStudy_ = files::CaptureStudy(fields);
    RefreshStudyStatus();
  });
}

bool WindowProgram::IsSettingsOrNotes(const QWindow* window) const {
  return window && (window == SettingsForm->windowHandle() || window == AboutForm->windowHandle());
}

bool WindowProgram::IsSecondaryWindow(const QObject* watched) const {
  return watched && (watched == SettingsForm.get() || watched == AboutForm.get() || watched == UserGuide.get());
}

void WindowProgram::FocusWindowChanged(QWindow* window) {
  // Null: another program has the focus. Our last window is kept, so a
  // return from another program does not count as a return from settings.
  if (!window) return;
  const QWindow* previous = lastFocusWindow_;
  lastFocusWindow_ = window;
  if (window == Parameters->windowHandle() && IsSettingsOrNotes(previous)) {
    Guarded([this] { model.SetUpGrid(); });
  }
}

bool WindowProgram::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Parameters.get() && event->type() == QEvent::Close) {
    if (guard.Depth() > 0) {
      // The window stays until the running handler has returned.
      closePending_ = true;
      event->ignore();
      return true;
    }
    endProgram();
    return false;
  }
  if (IsSecondaryWindow(watched) && event->type() == QEvent::Hide && !event->spontaneous()) {
    // Without a window manager nothing takes the focus back from a window
    // that is hidden; the main window takes it, as the user expects.
    auto* window = static_cast<QWidget*>(watched);
    if (QGuiApplication::focusWindow() == window->windowHandle() && Parameters->isVisible()) {
      Parameters->activateWindow();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvel::ui
