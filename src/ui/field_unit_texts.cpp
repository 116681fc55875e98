// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_unit_texts.h"

#include <cmath>
#include <exception>
#include <string>

namespace quorvel::ui {

namespace {

std::optional<DecimalDigits> ReadDecimal(const QString& text, const QString& separator) {
  // The text is trimmed and the user's separator is turned into "." for PlainDecimalDigits: "1,2"
  // with "," reads as 1.2. An empty separator, or ".", is left as it is.
  QString plain = text.trimmed();
  if (!separator.isEmpty() && separator != ".") plain.replace(separator, QStringLiteral("."));
  return PlainDecimalDigits(plain.toStdString());
}

// The inverse for output: every "." becomes the user's separator.
QString WithSeparator(const std::string& text, const QString& separator) {
  QString written = QString::fromStdString(text);
  written.replace(u'.', separator);
  return written;
}

// Whole animals: the expectation is a mean, told to the nearest animal.
QString Animals(double expected) { return QString::number(std::llround(expected)); }

}  // namespace

// Both boxes empty gives no rates and no problem. A cost without hauls, hauls that do not read or
// read as zero, or a cost that does not read each give a problem and no rates. A zero cost is
// taken.
FieldRatesReading ReadFieldRates(const QString& haulsPerDay, const QString& costPerDay, const QString& separator) {
  FieldRatesReading reading;
  if (haulsPerDay.trimmed().isEmpty()) {
    if (!costPerDay.trimmed().isEmpty()) reading.problem = QStringLiteral("A cost per day needs the hauls per day.");
    return reading;
  }
  const std::optional<DecimalDigits> hauls = ReadDecimal(haulsPerDay, separator);
  if (!hauls || hauls->IsZero()) {
    reading.problem = "Hauls per day: a number above 0, such as 1" + separator + "2.";
    return reading;
  }
  FieldRates rates{*hauls, std::nullopt};
  if (!costPerDay.trimmed().isEmpty()) {
    const std::optional<DecimalDigits> cost = ReadDecimal(costPerDay, separator);
    if (!cost) {
      reading.problem = QStringLiteral("Cost per day: a number of 0 or more, without a currency.");
      return reading;
    }
    rates.costPerDay = *cost;
  }
  reading.rates = rates;
  return reading;
}

QString FieldUnitsText(const TargetAnswer& answer, float effect, float dataMean, const FieldRates& rates,
                       const QString& separator) {
  // FieldUnitsOf may throw; its message is shown after the hauls instead of the field units.
  std::optional<TargetFieldUnits> units;
  try {
    units = FieldUnitsOf(answer, effect, dataMean, rates);
  } catch (const std::exception& error) {  // days beyond counting, for a rate near zero
    return QStringLiteral("%1 hauls: %2").arg(*answer.hauls).arg(QString::fromStdString(error.what()));
  }
  // No units means nothing to tell, so the text is empty.
  if (!units) return {};
  // Days are written as FieldUnitsOf gives them, the cost with the user's separator, and the
  // animals rounded to the nearest whole one, so 297.6 becomes 298.
  QString text = QStringLiteral("%1 hauls = %2 days at sea").arg(*answer.hauls).arg(units->days);
  if (units->cost) text += QStringLiteral(", cost ") + WithSeparator(PlainText(*units->cost), separator);
  return text + QStringLiteral("; expected catch %1 animals in control gear, %2 in modified gear")
                    .arg(Animals(units->animalsControl), Animals(units->animalsModified));
}

}  // namespace quorvel::ui
