// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_number_boxes.h"

#include <QLocale>

namespace quorvel::ui {

// The C locale writes the digits 0 to 9 and "."; without group separators
// "2000" stays "2000", as the count boxes write it.
QLocale ProgramDigits() {
  QLocale digits = QLocale::c();
  digits.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return digits;
}

ProgramSpinBox::ProgramSpinBox(QWidget* parent) : QSpinBox(parent) { setLocale(ProgramDigits()); }

// An empty separator falls back to ".", so the replacements in textFromValue and Plain always have
// a separator to work with.
ProgramDoubleSpinBox::ProgramDoubleSpinBox(const QString& separator, QWidget* parent)
    : QDoubleSpinBox(parent), separator_(separator.isEmpty() ? QStringLiteral(".") : separator) {
  // The box's own locale is set only so that any text Qt writes for it uses the digits 0 to 9;
  // this class formats and reads the number itself.
  setLocale(ProgramDigits());
}

QString ProgramDoubleSpinBox::textFromValue(double value) const {
  // The value is written with "." and the box's number of decimals, then given the user's
  // separator; 2.5 with two decimals and "," gives "2,50".
  QString text = QString::number(value, 'f', decimals());
  text.replace(u'.', separator_);
  return text;
}

// Only a prefix or suffix that is really present is removed, so text the user has partly deleted
// is left as it is.
QString ProgramDoubleSpinBox::Plain(const QString& text) const {
  QString plain = text;
  if (!prefix().isEmpty() && plain.startsWith(prefix())) plain.remove(0, prefix().size());
  if (!suffix().isEmpty() && plain.endsWith(suffix())) plain.chop(suffix().size());
  plain = plain.trimmed();
  plain.replace(separator_, QStringLiteral("."));
  return plain;
}

double ProgramDoubleSpinBox::valueFromText(const QString& text) const { return QLocale::c().toDouble(Plain(text)); }

QValidator::State ProgramDoubleSpinBox::validate(QString& text, int&) const {
  const QString plain = Plain(text);
  // An empty box is Intermediate, so the user can clear it and type a new number.
  if (plain.isEmpty()) return QValidator::Intermediate;
  for (const QChar c : plain) {
    // A minus sign, a group separator or any letter makes the text Invalid, so only values of zero
    // and up can be typed.
    if (!(c >= u'0' && c <= u'9') && c != u'.') return QValidator::Invalid;
  }
  if (plain.count(u'.') > 1) return QValidator::Invalid;
  const qsizetype point = plain.indexOf(u'.');
  // More decimals than the box shows is Invalid; with two decimals, "2.505" is refused.
  if (point >= 0 && plain.size() - point - 1 > decimals()) return QValidator::Invalid;
  bool read = false;
  const double value = QLocale::c().toDouble(plain, &read);
  // A lone "." passes the character checks but is not a number yet, so it stays Intermediate.
  if (!read) return QValidator::Intermediate;
  if (value > maximum()) return QValidator::Invalid;
  // Below the minimum is only Intermediate, so with a minimum of 10 the user can type "1" on the
  // way to "15".
  return value < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}

}  // namespace quorvel::ui
