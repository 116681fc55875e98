// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_map.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "model/run_settings.h"
#include "stats/messages.h"
#include "stats/number_texts.h"

namespace quorvel {

namespace {

// Cells per thread in one piece of work: the cores wait for each other only
// at the end of a piece, so a piece holds enough cells that the wait is
// short beside it, and few enough that progress moves.
constexpr std::size_t CellsPerThreadInPiece = 64;

// Computes the reduction × size map piece by piece. ComputePowerMap refuses bad requests through
// PowerMapRefusal, turns each percent into its stored reduction and prepares empty points. It then
// hands successive ranges of sizes to ComputePoints, which shares their cells over the pool as
// PowerCurve shares its pairs. Between pieces it checks the cancel hook and reports progress. With
// a target, LeastDetectable then picks for each size the least percent whose power reaches it.
bool Cancelled(const MapHooks& hooks) { return hooks.cancelled && hooks.cancelled(); }

// The points of sizes [first, last) of the map, every cell of them shared
// out over the pool.
void ComputePoints(const CellSuccessesAt& successesAt, PowerMap& map, std::size_t first, std::size_t last,
                   const MapHooks& hooks, WorkerPool& pool) {
  const std::size_t effects = map.effects.size();
  const std::size_t cells = (last - first) * effects;
  std::vector<std::exception_ptr> failures(cells);
  // The largest sizes are handed out first, so that no core is left with a
  // long cell while the others wait.
  pool.ForEach(cells, [&](std::size_t piece) {
    // Cancelling only skips the cells not yet started; their values stay empty, and the throw
    // comes after the piece.
    if (Cancelled(hooks)) return;
    // With first 2, last 4 and 3 reductions there are 6 cells: piece 0 takes cell 5, which is
    // point 3 and value 2.
    const std::size_t cell = cells - 1 - piece;
    CurvePoint& point = map.points[first + cell / effects];
    CurveValue& value = point.values[cell % effects];
    try {
      const std::int32_t successes = successesAt(map.effects[cell % effects], point.hauls);
      value.estimate = EstimateOf(point.hauls, successes, map.trials);
    } catch (const Error& error) {
      value.error = error.what();
    } catch (...) {
      failures[cell] = std::current_exception();
    }
  });
  // The first exception in cell order, other than an Error, is rethrown only after the whole piece
  // has run, and the map built so far is lost.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

std::optional<std::int32_t> LeastDetectable(const PowerMap& map, const CurvePoint& point, const TargetPower& target) {
  std::optional<std::int32_t> least;
  for (std::size_t j = 0; j < map.percents.size(); ++j) {
    const std::optional<PowerEstimate>& estimate = point.values[j].estimate;
    // Values left empty by an error are passed over. All percents are scanned, so the result is
    // the least reaching one even when the percents are not sorted.
    if (!estimate || !ReachesTarget(estimate->successes, estimate->trials, target)) continue;
    if (!least || map.percents[j] < *least) least = map.percents[j];
  }
  return least;
}

}  // namespace

// Going through the percent's text gives the same float a reduction box holding that percent
// stores.
float MapEffect(std::int32_t percent) { return EffectFromText(IntText(percent)); }

std::vector<std::int32_t> MapPercents(std::int32_t from, std::int32_t to, std::int32_t step) {
  return CurveSizes(from, to, step);
}

std::optional<std::string> PowerMapRefusal(const PowerMapRequest& request) {
  // Empty lists are refused before any limit or value is checked.
  if (request.percents.empty() || request.sizes.empty()) return "a map needs at least one reduction and one size";
  if (request.percents.size() > static_cast<std::size_t>(PowerLimits::MostMapEffects)) {
    return "a map takes at most " + std::to_string(PowerLimits::MostMapEffects) + " reductions, not " +
           std::to_string(request.percents.size());
  }
  if (request.sizes.size() > static_cast<std::size_t>(PowerLimits::MostMapSizes)) {
    return "a map takes at most " + std::to_string(PowerLimits::MostMapSizes) + " sizes, not " +
           std::to_string(request.sizes.size());
  }
  for (const std::int32_t percent : request.percents) {
    if (percent < LeastMapPercent || percent > MostMapPercent) {
      return "a map's reductions are whole percents from 1 to 99, not " + std::to_string(percent);
    }
  }
  for (const std::int32_t hauls : request.sizes) {
    // Odd or too small sizes get this message before the upper bound is tested.
    if (!IsEvaluatedSize(hauls)) return "a map's sizes are even numbers of hauls from 4 on, not " + std::to_string(hauls);
    if (hauls > PowerLimits::MostHauls) {
      return "a map's sizes are at most " + std::to_string(PowerLimits::MostHauls) + " hauls, not " + std::to_string(hauls);
    }
  }
  return std::nullopt;
}

PowerMap ComputePowerMap(const PowerEngine& engine, const PowerMapRequest& request, const MapHooks& hooks,
                         WorkerPool& pool) {
  const CellSuccessesAt successesAt = [&engine](float effect, std::int32_t hauls) {
    return engine.Successes(effect, hauls);
  };
  return ComputePowerMap(successesAt, engine.Trials(), request, hooks, pool);
}

PowerMap ComputePowerMap(const CellSuccessesAt& successesAt, std::int32_t trials, const PowerMapRequest& request,
                         const MapHooks& hooks, WorkerPool& pool) {
  // The refusal is raised before any cell runs.
  if (const std::optional<std::string> refusal = PowerMapRefusal(request)) throw std::invalid_argument(*refusal);
  PowerMap map;
  map.trials = trials;
  map.percents = request.percents;
  for (const std::int32_t percent : map.percents) map.effects.push_back(MapEffect(percent));
  map.points.resize(request.sizes.size());
  for (std::size_t i = 0; i < request.sizes.size(); ++i) {
    map.points[i].hauls = request.sizes[i];
    map.points[i].values.resize(map.effects.size());
  }

  const std::size_t sizes = map.points.size();
  // The piece grows with the pool: 4 threads give 256 cells.
  const std::size_t cellsInPiece = CellsPerThreadInPiece * pool.Threads();
  for (std::size_t first = 0, last = 0; first < sizes; first = last) {
    // Whole sizes are added until the cells reach cellsInPiece, so a piece may run past it by less
    // than one size's cells. With 256 cells and 100 reductions, each piece takes 3 sizes, or 300
    // cells.
    for (std::size_t cells = 0; last < sizes && cells < cellsInPiece; ++last) cells += map.effects.size();
    ComputePoints(successesAt, map, first, last, hooks, pool);
    // A cancel is checked after each piece, and throwing discards the partly filled map.
    if (Cancelled(hooks)) throw MapCancelled{};
    // Progress gets the sizes done so far and the total number of sizes.
    if (hooks.progress) hooks.progress(last, sizes);
  }

  if (request.target) {
    // One entry per point, in point order, worked out only after every point is done.
    for (const CurvePoint& point : map.points) map.detectable.push_back(LeastDetectable(map, point, *request.target));
  }
  return map;
}

}  // namespace quorvel
