// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_program.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace quorvel::ui {

WindowProgram::WindowProgram(NumberFormat format)
    : endProgram([] { QCoreApplication::quit(); }),
      Parameters(std::make_unique<TParameters>()),
      SettingsForm(std::make_unique<TSettingsForm>()),
      AboutForm(std::make_unique<TAboutForm>()),
      fields(*Parameters, *SettingsForm),
      model(fields, std::move(format)) {
  fields.Bind(&model);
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
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowProgram::FocusWindowChanged);
}

WindowProgram::~WindowProgram() {
  disconnect(qGuiApp, nullptr, this, nullptr);
  AboutForm->removeEventFilter(this);
  SettingsForm->removeEventFilter(this);
  Parameters->removeEventFilter(this);
}

void WindowProgram::BindMainWindow() {
  TParameters* window = Parameters.get();
  connect(window, &TParameters::DataBoxExited, this, [this] { Guarded([this] { model.PriorsArrayWorks(); }); });
  connect(window, &TParameters::RunTrialButtonClicked, this,
          [this] { Guarded([this] { model.RunTrialButtonClick(); }); });
  connect(window, &TParameters::CalcFromMeanButtonClicked, this, [this] { Guarded([this] { model.CalcFromMean(); }); });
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

void WindowProgram::Start() {
  Parameters->ShowAndActivate();
  // Whether showing a window activates it depends on the window manager, so
  // the first labelling of the grid does not wait for an activation.
  QTimer::singleShot(0, this, [this] { Guarded([this] { model.SetUpGrid(); }); });
}

bool WindowProgram::IsSettingsOrNotes(const QWindow* window) const {
  return window && (window == SettingsForm->windowHandle() || window == AboutForm->windowHandle());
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
  if ((watched == SettingsForm.get() || watched == AboutForm.get()) && event->type() == QEvent::Hide &&
      !event->spontaneous()) {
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
