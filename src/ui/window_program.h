// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: the three windows, created hidden in their order, the
// model that owns the records and the one generator, and the binding of every
// window event to its handler under the error guard.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <memory>

#include "model/model.h"
#include "stats/number_format.h"
#include "ui/handler_guard.h"
#include "ui/main_window.h"
#include "ui/notes_window.h"
#include "ui/qt_fields.h"
#include "ui/settings_window.h"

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

  // Declared in their order of creation.
  std::unique_ptr<TParameters> Parameters;
  std::unique_ptr<TSettingsForm> SettingsForm;
  std::unique_ptr<TAboutForm> AboutForm;
  HandlerGuard guard;
  QtFields fields;
  Model model;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BindMainWindow();
  void BindSettingsWindow();
  void FocusWindowChanged(QWindow* window);
  bool IsSettingsOrNotes(const QWindow* window) const;

  QPointer<QWindow> lastFocusWindow_;  // a closed error box reads as null
  bool closePending_ = false;
};

}  // namespace quorvel::ui
