// SPDX-License-Identifier: GPL-3.0-or-later
// Every handler the windows run goes through one guard: an error ends the
// handler where it arose and is shown in the program's error box, and the
// program then waits for the next event with all state as the handler left it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

namespace quorvel::ui {

// The modal error box: title "Quorvel", stop icon, one OK button.
void ShowErrorBox(const QString& text);
// The box's text wraps between words; a run of more than 40 characters
// without a blank (a pasted number, a long path) gets a zero-width break
// opportunity every 40 characters, so that it wraps too instead of being
// cut at the box's edge. Shorter texts are returned as they are.
QString BreakableText(const QString& text);
// The error box for an error's message, with the full stop the model's
// ErrorBoxText gives it.
QString ErrorBoxTextOf(std::string_view message);

class HandlerGuard {
 public:
  // Runs one handler. Handlers nest (a run lets events through between its
  // cells), and an error in a nested handler is reported by the nested guard
  // so that the outer handler goes on.
  void Run(const std::function<void()>& handler);

  // Handlers now running, nested ones included.
  int Depth() const { return depth_; }

  // The error boxes' texts since the log was last cleared, in order.
  const QStringList& Reported() const { return reported_; }
  void ClearReported() { reported_.clear(); }

  // Where the error box's text goes; tests replace it so that no modal box
  // waits for a click.
  std::function<void(const QString& text)> report = ShowErrorBox;
  // Called each time the outermost handler has returned.
  std::function<void()> afterOutermost;

 private:
  void Report(const QString& text);

  int depth_ = 0;
  QStringList reported_;
};

}  // namespace quorvel::ui
