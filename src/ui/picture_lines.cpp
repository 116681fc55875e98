// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_lines.h"

#include "ui/about_text.h"

namespace quorvel::ui {

QString ShortNumberText(double value, const QString& separator) {
  // 'g' drops trailing zeros. Only the dot is replaced, so an exponent such as 1e-07 keeps its own
  // form.
  QString text = QString::number(value, 'g', 6);
  text.replace(u'.', separator);
  return text;
}

namespace {

// A data set's statistics to four significant digits: 0.741935 reads 0.7419.
QString FourDigits(double value, const QString& separator) {
  // At four significant digits, 12345.6 reads 1.235e+04, because 'g' switches to exponent form.
  QString text = QString::number(value, 'g', 4);
  text.replace(u'.', separator);
  return text;
}

}  // namespace

QString DataSetLine(const THaulData& data, const QString& separator) {
  // The two counts are filled first; the two statistics then go in together in a single
  // multi-argument call.
  return QStringLiteral("Data set: %1 hauls, %2 with catches, mean %3, variance %4")
      .arg(data.AllHauls)
      .arg(data.CatchHaulCount)
      .arg(FourDigits(static_cast<double>(data.DataMean), separator),
           FourDigits(static_cast<double>(data.DataVariance), separator));
}

QString ProgramLine() { return QStringLiteral("Quorvel %1").arg(ProgramVersion()); }

}  // namespace quorvel::ui
