// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_lines.h"

#include "ui/about_text.h"

namespace quorvel::ui {

QString ShortNumberText(double value, const QString& separator) {
  QString text = QString::number(value, 'g', 6);
  text.replace(u'.', separator);
  return text;
}

QString DataSetLine(const THaulData& data, const QString& separator) {
  return QStringLiteral("Data set: %1 hauls, %2 with catches, mean %3, variance %4")
      .arg(data.AllHauls)
      .arg(data.CatchHaulCount)
      .arg(ShortNumberText(static_cast<double>(data.DataMean), separator),
           ShortNumberText(static_cast<double>(data.DataVariance), separator));
}

QString ProgramLine() { return QStringLiteral("Quorvel %1").arg(ProgramVersion()); }

}  // namespace quorvel::ui
