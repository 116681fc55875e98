// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_curve.h"

#include <exception>

#include "stats/messages.h"

namespace quorvel {

// Builds power curves. CurveSizes lists the sizes from `from` in steps of `step` up to `to`.
// PowerCurve gives each size one point with one value per reduction, then evaluates every size ×
// reduction pair on the worker pool. The engine overload wraps PowerEngine::Successes in a
// callable and passes the engine's trial count along. An Error stays in its own value; any other
// exception is kept per pair and rethrown once every piece has finished.
std::vector<std::int32_t> CurveSizes(std::int32_t from, std::int32_t to, std::int32_t step) {
  std::vector<std::int32_t> sizes;
  // The counter is 64-bit so that adding step near the top of the 32-bit range cannot overflow.
  // For example, 4 to 10 in steps of 4 gives 4 and 8, and a `from` above `to` gives nothing.
  for (std::int64_t hauls = from; hauls <= to; hauls += step) sizes.push_back(static_cast<std::int32_t>(hauls));
  return sizes;
}

std::vector<CurvePoint> PowerCurve(const CellSuccessesAt& successesAt, std::int32_t trials,
                                   const std::vector<float>& effects, const std::vector<std::int32_t>& sizes,
                                   WorkerPool& pool) {
  std::vector<CurvePoint> points(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    points[i].hauls = sizes[i];
    points[i].values.resize(effects.size());
  }
  const std::size_t pairs = sizes.size() * effects.size();
  std::vector<std::exception_ptr> failures(pairs);
  // The largest sizes are handed out first, so that no core is left with a
  // long cell while the others wait.
  pool.ForEach(pairs, [&](std::size_t piece) {
    // With 2 sizes and 3 reductions there are 6 pairs: piece 0 takes pair 5, which is point 1 and
    // reduction 2.
    const std::size_t pair = pairs - 1 - piece;
    const std::size_t point = pair / effects.size(), reduction = pair % effects.size();
    CurveValue& value = points[point].values[reduction];
    try {
      const std::int32_t successes = successesAt(effects[reduction], sizes[point]);
      value.estimate = EstimateOf(sizes[point], successes, trials);
    } catch (const Error& error) {
      value.error = error.what();
    } catch (...) {
      // Each pair has its own slot, so no two threads write the same entry, and the first
      // exception rethrown is the first in pair order, not the first to happen.
      failures[pair] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
  return points;
}

std::vector<CurvePoint> PowerCurve(const PowerEngine& engine, const std::vector<float>& effects,
                                   const std::vector<std::int32_t>& sizes, WorkerPool& pool) {
  return PowerCurve([&engine](float effect, std::int32_t hauls) { return engine.Successes(effect, hauls); },
                    engine.Trials(), effects, sizes, pool);
}

}  // namespace quorvel
