// SPDX-License-Identifier: GPL-3.0-or-later
// The options that ask where the target's answer holds: the reduction x
// size map, the rate x dispersion map, and the trial in days at sea, money
// and animals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/option_table.h"

namespace quorvel::batch {

// Rows for --map-effects, --map-sizes, --map-means, --map-ratios,
// --hauls-per-day and --cost-per-day.
void AppendMapOptions(std::vector<BatchOption>& table);

// What the options say together, once all are read: the map with a curve
// (and its own sizes beside an automatic one), the rate map's two lists
// together and with a target, a cost per day with
// hauls per day, and a map's table only when that map was asked for.
std::optional<std::string> MapOptionsRefusal(const BatchOptions& options);

}  // namespace quorvel::batch
