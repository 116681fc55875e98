// SPDX-License-Identifier: GPL-3.0-or-later
// --scenarios and --threads, and which options a scenario line may hold.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/option_table.h"

namespace quorvel::batch {

inline constexpr int MostThreads = 256;

// Their rows of the option table.
void AppendSweepOptions(std::vector<BatchOption>& table);

// Beside --scenarios only --threads may be given, and --threads only beside
// --scenarios. `given` holds the command line's options by name.
std::optional<std::string> SweepCompanionsRefusal(const std::map<std::string, std::string, std::less<>>& given);

// Whether a scenario line may name the option: not those that shape the
// output or the sweep itself, nor those that print instead of running.
bool AllowedInScenario(std::string_view option);

// Whether a scenario line may give the option's value as a JSON number as
// well as a text: the options that are not box texts.
bool TakesJsonNumber(std::string_view option);

// Of those, the ones read exactly as decimals: their JSON number is taken
// with every digit as written.
bool TakesExactNumber(std::string_view option);

}  // namespace quorvel::batch
