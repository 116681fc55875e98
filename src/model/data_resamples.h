// SPDX-License-Identifier: GPL-3.0-or-later
// Other samples the fishery could have given: each resample draws AllHauls
// hauls with replacement from the observed ones, and its data set is the one
// the rebuild makes when its counts are typed into the count boxes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/haul_data.h"

namespace quorvel {

// Where the resamples' own generator starts: not 0, so that its draws are
// not the first draws of every size's generator.
inline constexpr std::uint32_t ResampleSeed = 0x80000000u;

// Hauls that caught 1 to 15 animals, as the count boxes hold them; index 0
// unused.
using CatchCounts = std::array<std::int32_t, MaxCatch + 1>;

// Resamples 1 to `count` of the data set, from one generator that starts at
// ResampleSeed and runs on through the resamples in order: resample b takes
// draws (b - 1) AllHauls + 1 to b AllHauls, each a haul number r below
// AllHauls; r below CatchHaulCount adds a haul catching HaulCatches[r + 1],
// any other r a haul catching nothing (as does a slot outside 1 to 15,
// which no rebuild leaves).
std::vector<CatchCounts> ResampleCounts(const THaulData& data, std::int32_t count);

// The record the rebuild leaves when these counts and All Hauls (at least 1)
// are typed: nothing when more than MaxCatchHauls hauls have catches (the
// rebuild then warns and fills no slot). Raises what the rebuild raises: the
// variance of a single haul divides by zero.
std::optional<THaulData> DataSetFromCounts(const CatchCounts& counts, std::int32_t allHauls);

}  // namespace quorvel
