// SPDX-License-Identifier: GPL-3.0-or-later
// Power against trial size: every size of a range evaluated for every
// reduction, the pairs shared out over the cores. Each pair starts its own
// stream at seed 0, so the figures do not depend on how many threads ran.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/power_engine.h"
#include "model/worker_pool.h"

namespace quorvel {

struct CurveValue {
  std::optional<PowerEstimate> estimate;  // nothing after an error
  std::string error;                      // the cell's message, or ""
};

struct CurvePoint {
  std::int32_t hauls = 0;
  std::vector<CurveValue> values;  // one per reduction, in their order
};

// The even sizes from, from + step, ... up to to (from and step even).
std::vector<std::int32_t> CurveSizes(std::int32_t from, std::int32_t to, std::int32_t step);

// Each pair's successes out of `trials`, from successesAt.
std::vector<CurvePoint> PowerCurve(const CellSuccessesAt& successesAt, std::int32_t trials,
                                   const std::vector<float>& effects, const std::vector<std::int32_t>& sizes,
                                   WorkerPool& pool = WorkerPool::Shared());
std::vector<CurvePoint> PowerCurve(const PowerEngine& engine, const std::vector<float>& effects,
                                   const std::vector<std::int32_t>& sizes, WorkerPool& pool = WorkerPool::Shared());

}  // namespace quorvel
