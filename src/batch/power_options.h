// SPDX-License-Identifier: GPL-3.0-or-later
// The options that ask for power beside the grid: a target power, a power
// curve, their trials and largest size, the data uncertainty, and which
// table a CSV output holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/option_table.h"

namespace quorvel::batch {

// Rows for --target-power, --curve, --precision-trials, --max-hauls,
// --data-uncertainty, --table.
void AppendPowerOptions(std::vector<BatchOption>& table);

// What the options say together, once all are read: trials and largest
// size only with a search or a curve, the data uncertainty only with a
// search and observed hauls, a table only when it was asked for.
std::optional<std::string> PowerOptionsRefusal(const BatchOptions& options);

}  // namespace quorvel::batch
