// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/rate_map.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "model/mean_var_data_set.h"
#include "model/power_engine.h"
#include "stats/decimal_digits.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

// With no cancel hook nothing is cancelled.
bool Cancelled(const MapHooks& hooks) { return hooks.cancelled && hooks.cancelled(); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The data set of a row and what its building said.
void BuildRow(RateMapRow& row, std::size_t reductions) {
  try {
    // Building may raise quorvel::Error; its message is kept in row.error and the row's data stays
    // as it was.
    const RebuiltDataSet rebuilt = DataSetFromMeanVar(row.mean, row.variance);
    row.data = rebuilt.data;
    row.warning = rebuilt.warning;
    // The built mean and variance are kept only when the building reports statistics.
    if (rebuilt.hasStatistics) {
      row.builtMean = rebuilt.data.DataMean;
      row.builtVariance = rebuilt.data.DataVariance;
    }
  } catch (const Error& error) {
    row.error = error.what();
  }
  // Every row has one result per reduction, even a failed one: each carries the row's error, empty
  // when the building succeeded.
  row.results.resize(reductions);
  for (TargetAnswer& answer : row.results) answer.error = row.error;
}

// The searches of rows [first, last), every search shared out over the
// pool; a row whose building failed has none.
void SearchRows(RateMap& map, std::size_t first, std::size_t last, const TRunSettings& settings, TestKind test,
                const MapHooks& hooks, WorkerPool& pool) {
  const std::size_t reductions = map.effects.size();
  // One engine per row of the piece, at index row minus first; a failed row's stays null.
  std::vector<std::unique_ptr<PowerEngine>> engines(last - first);
  for (std::size_t i = first; i < last; ++i) {
    if (map.rows[i].error.empty()) {
      engines[i - first] = std::make_unique<PowerEngine>(map.rows[i].data, settings, test, map.trials);
    }
  }
  // With 2 rows of 3 reductions, search 4 is row first + 1, reduction 1.
  const std::size_t searches = (last - first) * reductions;
  std::vector<std::exception_ptr> failures(searches);
  pool.ForEach(searches, [&](std::size_t search) {
    const PowerEngine* engine = engines[search / reductions].get();
    // A failed row or a cancel leaves the answer as BuildRow set it.
    if (engine == nullptr || Cancelled(hooks)) return;
    const float effect = map.effects[search % reductions];
    const SuccessesAt successesAt = [&](std::int32_t hauls) {
      // Cancelled between cells; MapCancelled is not a quorvel::Error, so it ends the whole
      // search.
      if (Cancelled(hooks)) throw MapCancelled{};
      return engine->Successes(effect, hauls);
    };
    try {
      map.rows[first + search / reductions].results[search % reductions] =
          SearchTargetHauls(successesAt, map.trials, map.target, map.maxHauls);
    } catch (const MapCancelled&) {
      // The flag is looked at again once every search has returned.
    } catch (...) {
      // Any other exception is kept per search and raised again once every search has returned,
      // the one with the lowest search number first.
      failures[search] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace

std::optional<std::string> RateMapRefusal(const RateMapRequest& request) {
  // A rate map needs at least one mean and at least one ratio.
  if (request.means.empty() || request.ratios.empty()) return "a rate map needs at least one mean and one ratio";
  if (request.means.size() > static_cast<std::size_t>(PowerLimits::MostRateMapMeans) ||
      request.ratios.size() > static_cast<std::size_t>(PowerLimits::MostRateMapRatios)) {
    return "a rate map takes at most " + std::to_string(PowerLimits::MostRateMapMeans) + " means and " +
           std::to_string(PowerLimits::MostRateMapRatios) + " ratios";
  }
  for (const std::string& mean : request.means) {
    // A mean only has to be a plain decimal.
    if (!PlainDecimalDigits(mean)) return "a rate map's means are numbers written with \".\", not " + Quoted(mean);
  }
  for (const std::string& ratio : request.ratios) {
    const std::optional<DecimalDigits> value = PlainDecimalDigits(ratio);
    // A ratio must be above 1; "1" itself is refused.
    if (!value || *value <= IntegerDigits(1)) {
      return "a rate map's ratios are numbers above 1 written with \".\", not " + Quoted(ratio);
    }
  }
  return std::nullopt;
}

std::string VarianceText(const std::string& mean, const std::string& ratio) {
  // The product is exact on decimal digits: mean 2.5 and ratio 1.5 give the variance 3.75. The
  // value() calls rely on RateMapRefusal having passed both texts.
  return PlainText(Times(PlainDecimalDigits(mean).value(), PlainDecimalDigits(ratio).value()));
}

RateMap ComputeRateMap(const RateMapRequest& request, const TRunSettings& settings, TestKind test,
                       std::int32_t trials, const MapHooks& hooks, WorkerPool& pool) {
  // Checked again here, because ComputeRateMap can be called without RunPowerStudy's checks.
  if (const std::optional<std::string> refusal = RateMapRefusal(request)) throw std::invalid_argument(*refusal);
  RateMap map;
  map.trials = trials;
  map.target = request.target;
  map.maxHauls = request.maxHauls;
  // The first entry of settings.Effects is left out, as the study leaves it out.
  map.effects.assign(settings.Effects.begin() + 1, settings.Effects.end());
  // Rows go mean by mean: row index is mean index times the number of ratios plus the ratio index.
  for (const std::string& mean : request.means) {
    for (const std::string& ratio : request.ratios) {
      RateMapRow& row = map.rows.emplace_back();
      row.mean = mean;
      row.ratio = ratio;
      row.variance = VarianceText(mean, ratio);
      BuildRow(row, map.effects.size());
    }
  }

  // A piece is one mean's rows.
  const std::size_t rows = map.rows.size(), rowsInPiece = request.ratios.size();
  for (std::size_t first = 0; first < rows; first += rowsInPiece) {
    SearchRows(map, first, first + rowsInPiece, settings, test, hooks, pool);
    // The cancel is checked after each piece; searches skipped by a cancel leave the map
    // incomplete, so it raises rather than returning.
    if (Cancelled(hooks)) throw MapCancelled{};
    // Progress is counted in rows: 3 means and 2 ratios report 2, 4 and 6 of 6.
    if (hooks.progress) hooks.progress(first + rowsInPiece, rows);
  }
  return map;
}

}  // namespace quorvel
