// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: the three windows, created hidden in their order, the
// model that owns the records and the one generator, and the binding of every
// window event to its handler under the error guard.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/study_file.h"
#include "model/model.h"
#include "model/field_units.h"
#include "model/power_study.h"
#include "model/user_steps.h"
#include "stats/number_format.h"
#include "ui/file_chooser.h"
#include "ui/handler_guard.h"
#include "ui/key_and_drop_filter.h"
#include "ui/main_window.h"
#include "ui/notes_window.h"
#include "ui/qt_fields.h"
#include "ui/settings_window.h"
#include "ui/unsaved_changes.h"
#include "ui/user_guide_window.h"

namespace quorvel::ui {

class WindowProgram : public QObject {
  Q_OBJECT

 public:
  explicit WindowProgram(NumberFormat format);
  ~WindowProgram() override;

  // Shows the main window centred with the focus in the first count box; the
  // grid is labelled once the event loop runs.
  void Start();

  // Runs a handler under the error guard.
  void Guarded(const std::function<void()>& handler) { guard.Run(handler); }

  // Ends the event loop; tests replace it.
  std::function<void()> endProgram;
  // Asks the user for a file; tests replace it.
  FileChooser chooseFile;
  // View > Power curves: main sets it to open the curves window.
  std::function<void()> showPowerCurves;
  // Asks whether to save the study's changes before another study replaces
  // them; tests replace it.
  UnsavedChangesQuestion askAboutUnsavedChanges;

  // How long the status bar tells what was just done; tests shorten it.
  int doneMessageMilliseconds = 6000;

  // The curves window's curves once complete, with what they were asked
  // with, its maps that go with them and its field rates: main sets it.
  // File > Export report takes them when they were computed from the
  // records as they stand.
  struct CurvesShown {
    PowerStudyRequest request;
    PowerStudyResult result;
    std::optional<FieldRates> fieldRates;
  };
  std::function<std::optional<CurvesShown>()> shownCurves;

  // The study's file, empty until one is opened or saved, and whether the
  // boxes or the test differ from it (from the start, without a file).
  const QString& StudyFile() const { return studyFile_; }
  bool StudyChanged() const;
  // The study as the unsaved changes question names it: its file's name, or
  // "Untitled study".
  QString StudyName() const;

  // What the File and Edit menus do, also reached by a dropped file.
  void OpenObserverData(const QString& path);
  void OpenStudy(const QString& path);
  void OpenDroppedFile(const QString& path);
  void CopyGrid(bool withIntervals);

  // Declared in their order of creation.
  std::unique_ptr<TParameters> Parameters;
  std::unique_ptr<TSettingsForm> SettingsForm;
  std::unique_ptr<TAboutForm> AboutForm;
  // Made when Help > User guide first opens it.
  std::unique_ptr<UserGuideWindow> UserGuide;
  HandlerGuard guard;
  QtFields fields;
  Model model;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BindMainWindow();
  void BindSettingsWindow();
  void BindMenu();
  void TrackStudyChanges();
  void RefreshStudyStatus();
  // A run from either button: the busy cursor, and the error log begins anew.
  void Run(void (Model::*run)());
  void ChooseAndOpen(bool study);
  // Each true once the study is in its file, false when it is not.
  bool SaveStudyTo(const QString& path);
  bool SaveStudy();
  bool SaveStudyAs();
  // Before another study replaces this one: true to go on, false when the
  // user cancelled or the changes could not be saved.
  bool SettleUnsavedChanges();
  // "Running: cell 7 of 16" while a run computes its cells.
  void ShowRunProgress();
  void ShowUserGuide();
  void ExportResults();
  void ExportReport();
  void ShowAbout();
  void ShowPowerCurves();
  // One error box for a file that could not be taken; nothing has changed.
  void ReportFileFault(const QString& message);
  // One error box when a shown figure was not computed with what the window
  // shows and the study holds now; then the grid is neither copied nor
  // exported.
  bool RefuseEarlierFigures();
  // Carries the user's steps out one by one, each under the error guard.
  void PerformSteps(const std::vector<UserStep>& steps);
  void FocusWindowChanged(QWindow* window);
  bool IsSettingsOrNotes(const QWindow* window) const;
  bool IsSecondaryWindow(const QObject* watched) const;

  QPointer<QWindow> lastFocusWindow_;  // a closed error box reads as null
  bool closePending_ = false;
  QString studyFile_;
  files::Study savedStudy_;
  // Where the data came from, for a report: the observer file last opened,
  // with the boxes it filled (typing over them makes the data typed), and
  // the mean and variance typed for the last run when it was one from them.
  struct ObserverFile {
    std::string name;
    std::string sha256;
    std::map<Field, std::string> boxes;
  };
  std::optional<ObserverFile> observerFile_;
  std::optional<std::array<std::string, 2>> meanAndVarianceRun_;
  std::int32_t runs_ = 0;  // presses of either run button since the start
  std::unique_ptr<KeyAndDropFilter> keysAndDrops_;
};

}  // namespace quorvel::ui
