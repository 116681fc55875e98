// SPDX-License-Identifier: GPL-3.0-or-later
// The power report in the three output forms. Real numbers are written as
// the shortest text that reads back to the same double ("17", "13.962..."),
// always with "."; a reduction as its stored fraction's shortest decimal
// times 100 (0.3 gives "30", 0.125 "12.5").
#pragma once

#include <string>

#include "io/csv_table.h"
#include "io/json_writer.h"
#include "io/real_texts.h"
#include "model/power_outputs.h"

namespace quorvel::io {

// The members after "errors": cells, then target_power, curve,
// data_uncertainty, map and rate_map when asked.
void WritePowerMembers(io::JsonWriter& json, const PowerOutputs& report);

// The target as the forms write it: the shortest real when the double
// nearest to it reads as it was written (80, 80.5, 1e-04), else every digit
// it was written with (50.000000000000000001).
std::string TargetPowerText(const TargetPower& target);

// One CSV table: the cells, the target answers, the curve or the data
// uncertainty.
std::string PowerCsvTable(const PowerOutputs& report, CsvTable table);

// The target answers, the data uncertainty and the curve as tables for a
// person, the sentence on few hauls with catches below the sizes; "" when
// none was asked for.
std::string PowerTextTables(const PowerOutputs& report);

}  // namespace quorvel::io
