// SPDX-License-Identifier: GPL-3.0-or-later
// The lines a saved picture carries so that it reads alone, written with
// the program's digits and the user's decimal separator.
#pragma once

#include <QString>

#include "model/haul_data.h"

namespace quorvel::ui {

// Six significant digits, without a float's tail: 0.74f gives "0.74".
QString ShortNumberText(double value, const QString& separator);

// "Data set: 62 hauls, 21 with catches, mean 0.7419, variance 1.9", the
// statistics to four significant digits.
QString DataSetLine(const THaulData& data, const QString& separator);

// "Quorvel 1.0.0".
QString ProgramLine();

}  // namespace quorvel::ui
