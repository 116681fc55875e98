// SPDX-License-Identifier: GPL-3.0-or-later
// Spin boxes (and a locale for other number widgets) that write numbers as the rest of the program does: the digits
// 0 to 9 in every locale, the user's decimal separator, no group separator.
// Qt's own boxes follow the locale's digits, which in some locales are not
// the ones the grid and the other boxes show.
#pragma once

#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

namespace quorvel::ui {

// The locale that writes the program's digits: 0 to 9, no group separator.
// Also for a progress bar's percentage.
QLocale ProgramDigits();

class ProgramSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit ProgramSpinBox(QWidget* parent = nullptr);
};

class ProgramDoubleSpinBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  // separator: the user's decimal separator, as the model's number format holds it.
  explicit ProgramDoubleSpinBox(const QString& separator, QWidget* parent = nullptr);

  QString textFromValue(double value) const override;
  double valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& position) const override;

 private:
  // The number of the text without prefix and suffix, read with "." for the separator.
  QString Plain(const QString& text) const;

  QString separator_;
};

}  // namespace quorvel::ui
