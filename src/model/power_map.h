// SPDX-License-Identifier: GPL-3.0-or-later
// The reduction x size map: which reductions a trial of each size can
// detect. Every point is one curve point: a cell of that size and reduction
// with the engine's trials, from its own generator at seed 0, so a point
// does not depend on the rest of the map or on the number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/map_hooks.h"
#include "model/power_curve.h"
#include "model/power_engine.h"
#include "model/power_limits.h"
#include "model/power_target.h"
#include "model/worker_pool.h"

namespace quorvel {

inline constexpr std::int32_t LeastMapPercent = 1;
inline constexpr std::int32_t MostMapPercent = 99;

// The reduction a reduction box holding the whole percent gives, as stored:
// 35 gives the float nearest 0.35 by way of the box's reading rule.
float MapEffect(std::int32_t percent);

// The whole percents from, from + step, ... up to to.
std::vector<std::int32_t> MapPercents(std::int32_t from, std::int32_t to, std::int32_t step);

struct PowerMapRequest {
  std::vector<std::int32_t> percents;  // whole percents, 1 to 99, at most PowerLimits::MostMapEffects
  std::vector<std::int32_t> sizes;     // evaluated sizes, at most PowerLimits::MostMapSizes
  std::optional<TargetPower> target;     // asks for the least detectable reduction at each size
};

// Why the request cannot be computed, in plain words, or nothing.
std::optional<std::string> PowerMapRefusal(const PowerMapRequest& request);

struct PowerMap {
  std::int32_t trials = 0;
  std::vector<std::int32_t> percents;
  std::vector<float> effects;  // MapEffect of each percent
  // points[i].values[j]: size points[i].hauls at reduction effects[j],
  // exactly PowerCurve's point; an error empties only its own value.
  std::vector<CurvePoint> points;
  // With a target, per size, the least percent of the map whose power
  // reaches it, or nothing when none does; empty without a target.
  std::vector<std::optional<std::int32_t>> detectable;
};

// The map of the engine's data set. A refused request raises
// std::invalid_argument with the refusal.
PowerMap ComputePowerMap(const PowerEngine& engine, const PowerMapRequest& request, const MapHooks& hooks = {},
                         WorkerPool& pool = WorkerPool::Shared());
// The same with each cell's successes out of `trials` from successesAt.
PowerMap ComputePowerMap(const CellSuccessesAt& successesAt, std::int32_t trials, const PowerMapRequest& request,
                         const MapHooks& hooks = {}, WorkerPool& pool = WorkerPool::Shared());

}  // namespace quorvel
