// SPDX-License-Identifier: GPL-3.0-or-later
// The sensitivity maps in the three output forms: the reduction x size map
// (power at each reduction and size, and the least reduction each size
// detects) and the rate x dispersion map (the target's sizes on the data
// set built from each mean and ratio of variance to mean).
#pragma once

#include <string>

#include "io/csv_table.h"
#include "io/json_writer.h"
#include "model/power_outputs.h"

namespace quorvel::io {

// "map" then "rate_map", each when asked: null when the last run raised an
// error.
void WriteMapMembers(JsonWriter& json, const PowerOutputs& report);

// The map's table in long form (hauls,effect,power,low,high) or the rate
// map's (mean,ratio,built_mean,built_variance,effect,hauls,hauls_low,
// hauls_high,error); the heading alone when it was not computed.
std::string MapCsvTable(const PowerOutputs& report, CsvTable table);

// The maps as tables for a person; "" when neither was asked for.
std::string MapTextTables(const PowerOutputs& report);

}  // namespace quorvel::io
