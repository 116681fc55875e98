// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/assurance_calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/random.h"
#include "stats/random_jump.h"

namespace quorvel {

namespace {

// Turns a 32-bit generator value into a uniform u in [0, 1).
constexpr double TwoTo32 = 4294967296.0;

// Resamples drawn side by side: their generators are independent chains, so
// the processor overlaps their steps.
constexpr int ResamplesAbreast = 8;

struct Sums {
  std::int64_t hauls = 0, sum = 0, squares = 0;
};

// Hauls without catches add nothing to the sum or the squares, so only slots 1 to
// min(CatchHaulCount, MaxCatchHauls) are read; every haul still counts in hauls.
Sums SumsOf(const THaulData& data) {
  Sums sums;
  sums.hauls = data.AllHauls;
  for (int slot = 1; slot <= std::min(data.CatchHaulCount, MaxCatchHauls); ++slot) {
    sums.sum += data.HaulCatches[slot];
    sums.squares += static_cast<std::int64_t>(data.HaulCatches[slot]) * data.HaulCatches[slot];
  }
  return sums;
}

CatchProbabilities NegativeBinomial(double m, double v) {
  // k is positive because this is called only when v > m.
  const double k = m * m / (v - m);
  const double q = m / (m + k);
  CatchProbabilities p{};
  p[0] = std::pow(1 + m / k, -k);
  for (int x = 1; x <= MaxCatch; ++x) p[x] = p[x - 1] * q * (x + k - 1) / x;
  return p;
}

CatchProbabilities Poisson(double m) {
  CatchProbabilities p{};
  p[0] = std::exp(-m);
  for (int x = 1; x <= MaxCatch; ++x) p[x] = p[x - 1] * m / x;
  return p;
}

// The smallest x with u < P(0) + ... + P(x), 15 when none.
std::uint8_t CatchAt(double u, const CatchProbabilities& probabilities) {
  double cumulative = 0;
  for (int x = 0; x < MaxCatch; ++x) {
    cumulative += probabilities[x];
    if (u < cumulative) return static_cast<std::uint8_t>(x);
  }
  return MaxCatch;
}

// One pseudo-fishery from the generator's place: its resamples less
// dispersed than the model, C when it caught nothing.
std::int32_t LessDispersed(const CatchProbabilities& probabilities, double modelDispersion, std::int32_t hauls,
                           std::int32_t resamples, std::uint32_t seed) {
  Random random;
  random.SetSeed(seed);
  const std::vector<std::uint8_t> catches = PseudoFisheryHauls(probabilities, hauls, random);
  // A fishery that caught nothing returns all C without drawing its resamples; later
  // pseudo-fisheries are unaffected, since each one's start is jumped to in CalibrateAssurance.
  if (std::all_of(catches.begin(), catches.end(), [](std::uint8_t c) { return c == 0; })) return resamples;

  // Each resample uses exactly `hauls` draws, so lane starts are `hauls` generator steps apart.
  // Lane 0 starts where the pseudo-fishery's own hauls left off, giving the (C + 1) AllHauls draws
  // per pseudo-fishery.
  const AffineStep oneResample = JumpStep(static_cast<std::uint64_t>(hauls));
  const auto range = static_cast<std::uint64_t>(hauls);
  std::uint32_t next = random.Seed();  // where the next resample's draws start
  std::int32_t less = 0;
  for (std::int32_t first = 0; first < resamples; first += ResamplesAbreast) {
    const int abreast = std::min<std::int32_t>(ResamplesAbreast, resamples - first);
    std::array<std::uint32_t, ResamplesAbreast> seeds{};
    std::array<std::int32_t, ResamplesAbreast> sums{}, squares{};
    for (int lane = 0; lane < abreast; ++lane) {
      seeds[lane] = next;
      next = oneResample.Apply(next);
    }
    // The lanes are stepped in the inner loop so their independent recurrences interleave. Lanes
    // beyond `abreast` in a last, partial group are stepped too, but they are never counted.
    for (std::int32_t draw = 0; draw < hauls; ++draw) {
      for (int lane = 0; lane < ResamplesAbreast; ++lane) {
        seeds[lane] = seeds[lane] * Random::Multiplier + Random::Increment;
        // A multiply-and-shift maps the 32-bit value to a haul index in [0, hauls). With 31 hauls,
        // a value of 2^31 picks haul 15.
        const std::int32_t caught = catches[static_cast<std::size_t>((range * seeds[lane]) >> 32)];
        sums[lane] += caught;
        squares[lane] += caught * caught;
      }
    }
    for (int lane = 0; lane < abreast; ++lane) {
      if (Dispersion(sums[lane], squares[lane], hauls) < modelDispersion) ++less;
    }
  }
  return less;
}

// An empty cancel hook means the calibration is never cancelled.
bool Cancelled(const CalibrationHooks& hooks) { return hooks.cancelled && hooks.cancelled(); }

}  // namespace

CatchProbabilities FittedCatchProbabilities(const THaulData& data) {
  const Sums sums = SumsOf(data);
  const double hauls = static_cast<double>(sums.hauls);
  const double m = static_cast<double>(sums.sum) / hauls;
  // This is the variance with divisor `hauls`, formed in integers before the one division, the
  // same form Dispersion uses.
  const double v = static_cast<double>(sums.hauls * sums.squares - sums.sum * sums.sum) / (hauls * hauls);
  CatchProbabilities p = v > m ? NegativeBinomial(m, v) : Poisson(m);
  double below = 0;
  for (const double share : p) below += share;
  // Whatever the 16 probabilities leave of 1, the tail above MaxCatch, goes to P(MaxCatch); the
  // floor at 0 keeps rounding that sums slightly over 1 from subtracting.
  p[MaxCatch] += std::max(0.0, 1 - below);
  return p;
}

double Dispersion(std::int64_t sum, std::int64_t squares, std::int64_t hauls) {
  // With nothing caught the mean is 0; infinity ranks above every model dispersion, so such a
  // resample is never counted as less dispersed.
  if (sum == 0) return std::numeric_limits<double>::infinity();
  const std::int64_t sumSquared = sum * sum;
  // For hauls {1, 3, 0, 0}, sum 4, squares 10: (4 × 10 - 16) / 16 = 1.5, matching variance 1.5
  // over mean 1 squared.
  return static_cast<double>(hauls * squares - sumSquared) / static_cast<double>(sumSquared);
}

double Dispersion(const CatchProbabilities& probabilities) {
  double m = 0;
  for (int x = 0; x <= MaxCatch; ++x) m += x * probabilities[x];
  if (m == 0) return std::numeric_limits<double>::infinity();
  double v = 0;
  for (int x = 0; x <= MaxCatch; ++x) v += (x - m) * (x - m) * probabilities[x];
  return v / (m * m);
}

std::vector<std::uint8_t> PseudoFisheryHauls(const CatchProbabilities& probabilities, std::int32_t hauls,
                                             Random& random) {
  std::vector<std::uint8_t> catches(static_cast<std::size_t>(std::max(hauls, 0)));
  for (std::uint8_t& caught : catches) caught = CatchAt(random.Next() / TwoTo32, probabilities);
  return catches;
}

std::array<std::int32_t, AssuranceLevels.size()> CalibrationLevels(std::vector<std::int32_t> lessDispersed) {
  std::sort(lessDispersed.begin(), lessDispersed.end());
  const auto count = static_cast<std::int64_t>(lessDispersed.size());
  std::array<std::int32_t, AssuranceLevels.size()> levels{};
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    // The rank is an integer ceiling: Q = 80 with J = 200 gives rank 160, that is index 159 after
    // sorting. The floor at rank 1 keeps Q = 0 from reading index -1.
    const std::int64_t rank = (AssuranceLevels[i] * count + 99) / 100;  // from 1
    levels[i] = lessDispersed[static_cast<std::size_t>(std::max<std::int64_t>(rank, 1) - 1)];
  }
  return levels;
}

std::optional<AssuranceCalibration> CalibrateAssurance(const THaulData& data, const CalibrationSize& size,
                                                       const CalibrationHooks& hooks, WorkerPool& pool) {
  const CatchProbabilities probabilities = FittedCatchProbabilities(data);
  const double modelDispersion = Dispersion(probabilities);
  const std::int32_t hauls = data.AllHauls;
  // One jump covers a whole pseudo-fishery: its AllHauls hauls plus C resamples of AllHauls draws
  // each.
  const AffineStep onePseudoFishery =
      JumpStep(static_cast<std::uint64_t>(size.resamples + 1) * static_cast<std::uint64_t>(hauls));

  AssuranceCalibration calibration;
  calibration.resamples = size.resamples;
  // The list is sized before the workers start, so it never reallocates and each worker writes
  // only its own index.
  calibration.lessDispersed.resize(static_cast<std::size_t>(size.pseudoFisheries));
  std::vector<std::uint32_t> seeds(calibration.lessDispersed.size());
  std::uint32_t seed = CalibrationSeed;
  // Starts are found serially by jumping, not by drawing, so seed j is fixed whatever order the
  // pool runs the pseudo-fisheries in.
  for (std::uint32_t& start : seeds) {
    start = seed;
    seed = onePseudoFishery.Apply(seed);
  }

  // A few pseudo-fisheries per thread between two looks at progress and
  // cancel: each is (C + 1) AllHauls draws.
  const std::size_t perRound = 4 * pool.Threads();
  // Cancel is checked before any work and again after each round, so a cancelled run returns
  // nothing instead of levels formed from a partly filled list.
  if (Cancelled(hooks)) return std::nullopt;
  if (hooks.pseudoFisheriesDone) hooks.pseudoFisheriesDone(0, size.pseudoFisheries);
  for (std::size_t first = 0; first < seeds.size(); first += perRound) {
    const std::size_t count = std::min(perRound, seeds.size() - first);
    // Each worker reads shared data only and writes a distinct entry of lessDispersed.
    pool.ForEach(count, [&](std::size_t i) {
      if (Cancelled(hooks)) return;
      calibration.lessDispersed[first + i] =
          LessDispersed(probabilities, modelDispersion, hauls, size.resamples, seeds[first + i]);
    });
    if (Cancelled(hooks)) return std::nullopt;
    if (hooks.pseudoFisheriesDone) {
      hooks.pseudoFisheriesDone(static_cast<std::int32_t>(first + count), size.pseudoFisheries);
    }
  }
  calibration.levels = CalibrationLevels(calibration.lessDispersed);
  return calibration;
}

}  // namespace quorvel
