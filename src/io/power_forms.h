// SPDX-License-Identifier: GPL-3.0-or-later
// The power report in the three output forms. Real numbers are written as
// the shortest text that reads back to the same double ("17", "13.962..."),
// always with "."; a reduction as its stored fraction's shortest decimal
// times 100 (0.3 gives "30", 0.125 "12.5").
#pragma once

#include <string>

#include "io/csv_table.h"
#include "model/power_report.h"

namespace quorvel::io {

// The members after "errors", each line ending in ",\n" but the last.
std::string PowerJsonMembers(const PowerReport& report);

// One CSV table: the cells, the target answers or the curve.
std::string PowerCsvTable(const PowerReport& report, CsvTable table);

// The target answers and the curve as tables for a person; "" when neither
// was asked for.
std::string PowerTextTables(const PowerReport& report);

}  // namespace quorvel::io
