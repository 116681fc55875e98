// SPDX-License-Identifier: GPL-3.0-or-later
// The count boxes and the All Hauls box: each typed character must be one
// the box's keys admit (in the box table: "0" to "9", a blank, "+" or "-");
// other keys are refused with a beep. Typing stops at the box's typing
// limit, but a text the program writes stays whole, however long. Reading
// drops the trailing blanks only, so "1 2" stays "1 2" and an emptied box
// reads "".
#pragma once

#include <QLineEdit>
#include <QString>

#include "model/boxes.h"

class QFocusEvent;

namespace quorvel::ui {

class MaskedEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Typing stops at `typingLimit` characters, each one `admits` takes.
  MaskedEdit(int typingLimit, KeyRule admits, QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);

 signals:
  // The focus left the box for another control of the program; not when a
  // window (an error box included) takes the focus from the program.
  void Exited();
  // Typed or pasted text was refused (and beeped).
  void KeyRefused();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class Gate;
  friend class Gate;
  int typingLimit_;
  KeyRule admits_;
  qsizetype lastLength_ = 0;  // characters, not UTF-16 units
  bool programWrite_ = false;
};

}  // namespace quorvel::ui
