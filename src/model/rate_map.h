// SPDX-License-Identifier: GPL-3.0-or-later
// The rate x dispersion map: how the trial size that reaches the target
// moves when the bycatch rate or its clumping differs from the assumed
// one. For each mean and each ratio of variance to mean, the data set "Run
// from Mean & Var" would build from them, and the target search on it for
// each of the settings' reductions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/haul_data.h"
#include "model/map_hooks.h"
#include "model/power_limits.h"
#include "model/power_target.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "model/worker_pool.h"

namespace quorvel {

struct RateMapRequest {
  std::vector<std::string> means;   // digits with at most one "."
  std::vector<std::string> ratios;  // variance / mean, the same way, each above 1
  TargetPower target = 80.0;
  std::int32_t maxHauls = PowerLimits::DefaultMaxHauls;  // the largest size each search tries
};

// Why the request cannot be computed, in plain words, or nothing.
std::optional<std::string> RateMapRefusal(const RateMapRequest& request);

// The variance of a row is the text a user would type into the variance
// box for that mean and ratio: the exact decimal product of the two texts,
// written as its shortest text ("0.74" and "2.6" give "1.924", not the
// double nearest 0.74 x 2.6). That text is then read as the strict real
// reading reads a typed text, with "." as the separator, and the mean's
// text likewise, so a row builds what "Run from Mean & Var" builds from
// boxes holding the two texts. Both texts must be readable as a request's
// numbers.
std::string VarianceText(const std::string& mean, const std::string& ratio);

struct RateMapRow {
  std::string mean;      // as given
  std::string ratio;     // as given
  std::string variance;  // VarianceText of the two, read as the variance box reads it
  THaulData data;        // the data set the searches ran on
  // The data set's own mean and variance as the rebuild computes them
  // (a typed mean of 0.5 and variance of 5 build a data set of mean 0.39
  // and variance 2.14); nothing when building failed or left no catches.
  std::optional<float> builtMean;
  std::optional<float> builtVariance;
  std::string warning;  // what the rebuild warns of, in words, or ""
  std::string error;    // the message building raised, or ""
  // One per reduction of the settings; after a building error each holds
  // that error.
  std::vector<TargetAnswer> results;
};

struct RateMap {
  std::int32_t trials = 0;
  TargetPower target = 0.0;
  std::int32_t maxHauls = 0;
  std::vector<float> effects;    // the settings' four reductions
  std::vector<RateMapRow> rows;  // means x ratios, the ratios of the first mean first
};

// The map with the settings' reductions and criterion, the test and the
// trials per evaluated size (at least 1). A refused request raises
// std::invalid_argument with the refusal. Rows are done one mean at a
// time; progress counts rows.
RateMap ComputeRateMap(const RateMapRequest& request, const TRunSettings& settings, TestKind test,
                       std::int32_t trials, const MapHooks& hooks = {}, WorkerPool& pool = WorkerPool::Shared());

}  // namespace quorvel
