// SPDX-License-Identifier: GPL-3.0-or-later
// The notes window: an editable page of notes on using the program. What the
// user types there is never saved.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace quorvel::ui {

class TAboutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);
  // Shows the one notes window without blocking, in front; the first time
  // with the caret at the start of the notes.
  void ShowAndActivate();

 private:
  QWidget* Panel1 = nullptr;
  QPlainTextEdit* NotesMemo = nullptr;
  bool shownBefore_ = false;
};

}  // namespace quorvel::ui
