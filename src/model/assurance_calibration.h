// SPDX-License-Identifier: GPL-3.0-or-later
// How far the resamples' ranking misleads. A bootstrap of a few dozen hauls
// cannot hold catches larger than those observed, so its answers spread too
// little in the direction that matters: the size "with 80 % assurance" holds
// less often than that. The check is made where the truth is known: from the
// data set's own negative binomial (Poisson when its variance is not above
// its mean), J pseudo-fisheries of AllHauls hauls are drawn, each is
// resampled C times as the data set is, and u_j is the share of its
// resamples less dispersed (variance / mean^2) than the model itself. The
// required size of the settings' tests grows with that dispersion whatever
// the reduction, so u_j is where the truth ranks among a sample's
// resamples; the level of Q % assurance is the Q-th percentile of the u_j,
// one per data set. calibrated_figures.h reads the answers with them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/haul_data.h"
#include "model/uncertainty_figures.h"
#include "model/worker_pool.h"
#include "stats/random.h"

namespace quorvel {

// Where the calibration's own generator starts: apart from every size's (0)
// and the resamples' (2^31).
inline constexpr std::uint32_t CalibrationSeed = 0xC0000000u;  // 3 x 2^30

// J and C.
struct CalibrationSize {
  std::int32_t pseudoFisheries = 200;
  std::int32_t resamples = 200;

  bool operator==(const CalibrationSize&) const = default;
};

// The chance of a haul catching 0 to 15 animals; what lies above 15 is in 15.
using CatchProbabilities = std::array<double, MaxCatch + 1>;

// From the data set's mean m and variance v (divisor AllHauls), in double:
// the negative binomial with k = m^2 / (v - m), P(0) = (1 + m/k)^-k,
// P(x) = P(x-1) (m / (m + k)) (x + k - 1) / x when v > m, else the Poisson
// of mean m. The default data (m = 0.7419, v = 1.8689) give P(0) = 0.6368
// and P(1) = 0.1876.
CatchProbabilities FittedCatchProbabilities(const THaulData& data);

// v / m^2 of hauls summing to `sum`, their squares to `squares`, the
// variance with divisor `hauls`; infinite when nothing was caught. Formed
// as (hauls x squares - sum^2) / sum^2, exact up to the one division.
// Dispersion(3, 5, 2) = 1/9.
double Dispersion(std::int64_t sum, std::int64_t squares, std::int64_t hauls);

// v / m^2 of the probabilities themselves; infinite when their mean is 0.
double Dispersion(const CatchProbabilities& probabilities);

// The hauls of one pseudo-fishery, drawn from `random`: each the smallest x
// with u < P(0) + ... + P(x), u the generator's next seed / 2^32 and the
// sums taken in that order (15 when none is).
std::vector<std::uint8_t> PseudoFisheryHauls(const CatchProbabilities& probabilities, std::int32_t hauls,
                                             Random& random);

struct AssuranceCalibration {
  std::int32_t resamples = 0;  // C
  // Per pseudo-fishery in order, u_j x C: its resamples less dispersed than
  // the model, all C when it caught nothing.
  std::vector<std::int32_t> lessDispersed;
  // By AssuranceLevels, lambda_Q x C: the ceil(Q J / 100)-th smallest of
  // lessDispersed.
  std::array<std::int32_t, AssuranceLevels.size()> levels{};

  // lambda_Q as a share: 143 of 200 gives 0.715.
  double Level(std::size_t i) const { return static_cast<double>(levels[i]) / resamples; }

  bool operator==(const AssuranceCalibration&) const = default;
};

// The levels of a list of u_j x C (at least one).
std::array<std::int32_t, AssuranceLevels.size()> CalibrationLevels(std::vector<std::int32_t> lessDispersed);

struct CalibrationHooks {
  // Looked at on any thread before each pseudo-fishery.
  std::function<bool()> cancelled;
  // On the calling thread: 0 of J as they start, then as they end.
  std::function<void(std::int32_t done, std::int32_t total)> pseudoFisheriesDone;
};

// Pseudo-fishery j (from 0) starts where j (C + 1) AllHauls draws from
// CalibrationSeed leave the generator: AllHauls for its hauls, then
// AllHauls uniform draws below AllHauls for each resample, drawn even when it
// caught nothing, so that no pseudo-fishery's place depends on the catches
// of another and the pool may take them in any order. Nothing when
// cancelled. `data` has at least one haul with catches.
std::optional<AssuranceCalibration> CalibrateAssurance(const THaulData& data, const CalibrationSize& size,
                                                       const CalibrationHooks& hooks = {},
                                                       WorkerPool& pool = WorkerPool::Shared());

}  // namespace quorvel
