// SPDX-License-Identifier: GPL-3.0-or-later
// The curves window's field units: the hauls a day and the cost a day as
// the user types them, and a target answer told in days at sea, cost and
// the animals each gear is expected to catch. The figures are the model's
// (field_units.h); this file only reads the boxes and writes the words.
#pragma once

#include <QString>

#include <optional>

#include "model/field_units.h"
#include "model/power_target.h"

namespace quorvel::ui {

struct FieldRatesReading {
  std::optional<FieldRates> rates;  // nothing: no field units are shown
  QString problem;                  // why a box's text is not taken, or ""
};

// The boxes' texts, with the user's decimal separator: an empty hauls box
// shows no field units, an empty cost box no cost.
FieldRatesReading ReadFieldRates(const QString& haulsPerDay, const QString& costPerDay, const QString& separator);

// "802 hauls = 41 days at sea; expected catch 298 animals in control gear,
// 208 in modified gear", with ", cost 51270.5" after the days when a cost
// is given; "" when the target was not reached.
QString FieldUnitsText(const TargetAnswer& answer, float effect, float dataMean, const FieldRates& rates,
                       const QString& separator);

}  // namespace quorvel::ui
