// SPDX-License-Identifier: GPL-3.0-or-later
// The criterion box: a fixed "<", its positions and a fixed "%". A position
// takes a character the box's keys admit (in the box table: a letter of any
// script, "0" to "9" or a blank); other keys are refused with a beep. It sits
// in the gap of the first test item's caption.
#pragma once

#include <QLineEdit>
#include <QString>

#include "model/boxes.h"

namespace quorvel::ui {

class CriterionMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  CriterionMaskEdit(int positions, KeyRule admits, QWidget* parent = nullptr);
  // The three positions without trailing blanks: "50", "1 2", "" when emptied.
  QString Reading() const;
  // A program write of the three positions.
  void SetReading(const QString& text);

 signals:
  void ReadingChanged();  // the reading of the three positions changed
  void Clicked();         // a mouse click into the box
  void KeyRefused();      // a typed character was refused (and beeped)

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  class Gate;
  friend class Gate;
  void Refuse();
  int positions_;
  KeyRule admits_;
  QString lastReading_;
  bool programWrite_ = false;
};

}  // namespace quorvel::ui
