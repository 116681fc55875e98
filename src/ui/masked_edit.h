// SPDX-License-Identifier: GPL-3.0-or-later
// The count boxes and the All Hauls box: each typed position takes a digit,
// a blank, "+" or "-"; other keys are refused with a beep. Typing stops at
// the box's number of positions, but a text the program writes stays whole,
// however long. Reading drops the trailing blanks only, so "1 2" stays "1 2"
// and an emptied box reads "".
#pragma once

#include <QLineEdit>
#include <QString>

class QFocusEvent;

namespace quorvel::ui {

class MaskedEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Typing stops at `positions` characters.
  explicit MaskedEdit(int positions, QWidget* parent = nullptr);

  static bool Allowed(QChar c) { return c.isDigit() || c == u' ' || c == u'+' || c == u'-'; }

  QString Text() const;
  void SetText(const QString& text);

 signals:
  // The focus left the box for another control of the program; not when a
  // window (an error box included) takes the focus from the program.
  void Exited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class Gate;
  friend class Gate;
  int positions_;
  qsizetype lastLength_ = 0;
  bool programWrite_ = false;
};

}  // namespace quorvel::ui
