// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration of the data uncertainty: the distribution fitted to a
// data set (negative binomial, Poisson when the variance is not above the
// mean, the tail in 15), the first pseudo-fishery against a trace of the
// generator worked by hand, the default data's levels, pseudo-fisheries
// that catch nothing, the levels of a list of u_j, and that threads,
// progress and cancel leave the figures alone.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/assurance_calibration.h"
#include "model/worker_pool.h"
#include "power_test_data.h"
#include "stats/random.h"
#include "stats/random_jump.h"

namespace quorvel::test {
namespace {

// The negative binomial's chance of x, from its closed form.
double NegativeBinomialChance(int x, double m, double k) {
  return std::exp(std::lgamma(x + k) - std::lgamma(k) - std::lgamma(x + 1.0) + k * std::log(k / (k + m)) +
                  x * std::log(m / (k + m)));
}

double PoissonChance(int x, double m) { return std::exp(-m + x * std::log(m) - std::lgamma(x + 1.0)); }

TEST(AssuranceCalibration, FitsTheDataSetsOwnDistribution) {
  struct Case {
    const char* name;
    THaulData data;
    double m, v;          // divisor AllHauls
    bool poisson;
  };
  const Case cases[] = {
      {"the default data", DefaultData(), 46.0 / 62, 7184.0 / (62.0 * 62), false},
      {"variance below the mean", DataSet(std::vector<std::int32_t>(31, 1), 62), 0.5, 0.25, true},
      {"variance equal to the mean", DataSet({2}, 2), 1, 1, true},
      {"most of it above 15", DataSet(std::vector<std::int32_t>(9, 15), 10), 13.5, 20.25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CatchProbabilities fitted = FittedCatchProbabilities(c.data);
    const double k = c.m * c.m / (c.v - c.m);
    double below15 = 0;
    for (int x = 0; x < MaxCatch; ++x) {
      const double expected = c.poisson ? PoissonChance(x, c.m) : NegativeBinomialChance(x, c.m, k);
      EXPECT_NEAR(fitted[x], expected, 1e-12 * expected + 1e-300) << x;
      below15 += expected;
    }
    // What lies above 15 is in 15, so that the chances make one.
    EXPECT_NEAR(fitted[MaxCatch], 1 - below15, 1e-12);
    EXPECT_NEAR(std::accumulate(fitted.begin(), fitted.end(), 0.0), 1, 1e-12);
  }
  const CatchProbabilities fitted = FittedCatchProbabilities(DefaultData());
  EXPECT_NEAR(fitted[0], 0.6368284371, 1e-10);
  EXPECT_NEAR(fitted[1], 0.1875736321, 1e-10);
  EXPECT_NEAR(Dispersion(fitted), 3.387588598, 1e-9);
}

TEST(AssuranceCalibration, DispersionOfHauls) {
  EXPECT_EQ(Dispersion(3, 5, 2), 1.0 / 9);  // hauls of 1 and 2: v = 1/4, m = 3/2
  EXPECT_EQ(Dispersion(4, 16, 4), 3);       // one haul of 4 among 4: v = 3, m = 1
  EXPECT_EQ(Dispersion(6, 12, 3), 0);       // three hauls of 2
  EXPECT_EQ(Dispersion(0, 0, 62), std::numeric_limits<double>::infinity());
  CatchProbabilities nothing{};
  nothing[0] = 1;
  EXPECT_EQ(Dispersion(nothing), std::numeric_limits<double>::infinity());
}

// The generator from 3 x 2^30, worked by hand: 0xC0000000 x 134775813 + 1
// is 0xC0000001 (u = 0.75000000023), then 0xC8088406 (0.78138),
// 0x9C6DAC1F (0.61105), 0xF3DC589C (0.95258). Against the default data's
// sums P(0) = 0.63683, P(0..1) = 0.82440, P(0..3) = 0.95069,
// P(0..4) = 0.97283 they catch 1, 1, 0 and 4 animals.
TEST(AssuranceCalibration, FirstPseudoFisheryFollowsTheGenerator) {
  Random random;
  random.SetSeed(CalibrationSeed);
  const std::vector<std::uint8_t> hauls = PseudoFisheryHauls(FittedCatchProbabilities(DefaultData()), 62, random);
  ASSERT_EQ(hauls.size(), 62u);
  EXPECT_EQ(std::vector<int>(hauls.begin(), hauls.begin() + 8), (std::vector<int>{1, 1, 0, 4, 0, 0, 0, 3}));
  EXPECT_EQ(std::accumulate(hauls.begin(), hauls.end(), 0), 51);
  EXPECT_EQ(std::inner_product(hauls.begin(), hauls.end(), hauls.begin(), 0), 195);
  EXPECT_EQ(random.Seed(), JumpStep(62).Apply(CalibrationSeed));

  // Its 200 resamples, each 62 draws below 62 from where the hauls left the
  // generator, counted with v / m^2 formed as written.
  const double model = Dispersion(FittedCatchProbabilities(DefaultData()));
  int less = 0;
  for (int resample = 0; resample < 200; ++resample) {
    double sum = 0, squares = 0;
    for (int draw = 0; draw < 62; ++draw) {
      const int caught = hauls[random.Below(62)];
      sum += caught;
      squares += caught * caught;
    }
    const double m = sum / 62;
    if (sum > 0 && (squares / 62 - m * m) / (m * m) < model) ++less;
  }
  EXPECT_EQ(less, 99);
  const std::optional<AssuranceCalibration> first = CalibrateAssurance(DefaultData(), {1, 200});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->lessDispersed, std::vector<std::int32_t>{99});
  EXPECT_EQ(first->levels, (std::array<std::int32_t, 4>{99, 99, 99, 99}));
}

TEST(AssuranceCalibration, DefaultDataLevels) {
  const std::optional<AssuranceCalibration> calibration = CalibrateAssurance(DefaultData(), {});
  ASSERT_TRUE(calibration.has_value());
  EXPECT_EQ(calibration->resamples, 200);
  EXPECT_EQ(calibration->lessDispersed.size(), 200u);
  EXPECT_EQ(calibration->levels, (std::array<std::int32_t, 4>{45, 143, 184, 193}));
  const double levels[] = {0.225, 0.715, 0.92, 0.965};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(calibration->Level(i), levels[i]) << i;
}

// The pseudo-fisheries drawn one after another by one generator, as
// written: the hauls, then every resample's draws, even when nothing was
// caught.
std::vector<std::int32_t> DrawnInTurn(const THaulData& data, const CalibrationSize& size) {
  const CatchProbabilities fitted = FittedCatchProbabilities(data);
  const double model = Dispersion(fitted);
  Random random;
  random.SetSeed(CalibrationSeed);
  std::vector<std::int32_t> lessDispersed;
  for (std::int32_t j = 0; j < size.pseudoFisheries; ++j) {
    const std::vector<std::uint8_t> hauls = PseudoFisheryHauls(fitted, data.AllHauls, random);
    const bool caught = std::accumulate(hauls.begin(), hauls.end(), 0) > 0;
    std::int32_t less = 0;
    for (std::int32_t c = 0; c < size.resamples; ++c) {
      std::int64_t sum = 0, squares = 0;
      for (std::int32_t draw = 0; draw < data.AllHauls; ++draw) {
        const int x = hauls[random.Below(static_cast<std::uint32_t>(data.AllHauls))];
        sum += x;
        squares += x * x;
      }
      if (Dispersion(sum, squares, data.AllHauls) < model) ++less;
    }
    lessDispersed.push_back(caught ? less : size.resamples);
  }
  return lessDispersed;
}

TEST(AssuranceCalibration, PseudoFisheriesThatCatchNothingCountAsOne) {
  // One haul of 1 among 5: m = 0.2, v = 0.16, Poisson; five hauls catch
  // nothing about 37 % of the time.
  const THaulData rare = DataSet({1}, 5);
  const CalibrationSize size{40, 9};
  const std::optional<AssuranceCalibration> calibration = CalibrateAssurance(rare, size);
  ASSERT_TRUE(calibration.has_value());
  EXPECT_EQ(calibration->lessDispersed, DrawnInTurn(rare, size));
  const auto empty = std::count(calibration->lessDispersed.begin(), calibration->lessDispersed.end(), 9);
  EXPECT_GE(empty, 8) << "some pseudo-fisheries caught nothing";
  EXPECT_LT(empty, 40);
  EXPECT_EQ(calibration->levels[3], 9);

  // The default data and one of 3 hauls, drawn in turn too.
  EXPECT_EQ(CalibrateAssurance(DefaultData(), {12, 30})->lessDispersed, DrawnInTurn(DefaultData(), {12, 30}));
  EXPECT_EQ(CalibrateAssurance(DataSet({2}, 3), {25, 7})->lessDispersed, DrawnInTurn(DataSet({2}, 3), {25, 7}));
}

TEST(AssuranceCalibration, LevelsOfAListOfShares) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> lessDispersed;  // u_j x C
    std::array<std::int32_t, 4> levels;
  };
  // Ten pseudo-fisheries: ranks ceil(Q x 10 / 100) = 1, 5, 8, 9.
  const Case cases[] = {
      {"in order", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 5, 8, 9}},
      {"shuffled with ties", {7, 3, 3, 10, 3, 9, 1, 7, 7, 2}, {1, 3, 7, 9}},
      {"several that caught nothing (u = 1)", {20, 5, 20, 20, 11, 4, 20, 6, 20, 19}, {4, 19, 20, 20}},
      {"one pseudo-fishery", {13}, {13, 13, 13, 13}},
      // Three: ranks 1, 2, 3, 3.
      {"three", {2, 0, 1}, {0, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalibrationLevels(c.lessDispersed), c.levels) << c.name;
  }
}

TEST(AssuranceCalibration, ThreadsDoNotChangeIt) {
  const THaulData data = DataSet({1, 1, 2, 3, 7}, 40);
  const CalibrationSize size{37, 50};
  WorkerPool one(0), four(3);
  const std::optional<AssuranceCalibration> alone = CalibrateAssurance(data, size, {}, one);
  const std::optional<AssuranceCalibration> together = CalibrateAssurance(data, size, {}, four);
  ASSERT_TRUE(alone && together);
  EXPECT_EQ(*alone, *together);
  EXPECT_EQ(alone->lessDispersed, DrawnInTurn(data, size));
}

TEST(AssuranceCalibration, ProgressAndCancelBetweenPseudoFisheries) {
  const CalibrationSize size{50, 20};
  std::vector<std::pair<std::int32_t, std::int32_t>> reports;
  CalibrationHooks hooks;
  hooks.pseudoFisheriesDone = [&](std::int32_t done, std::int32_t total) { reports.emplace_back(done, total); };
  WorkerPool pool(1);
  const std::optional<AssuranceCalibration> watched = CalibrateAssurance(DefaultData(), size, hooks, pool);
  ASSERT_TRUE(watched.has_value());
  EXPECT_EQ(*watched, *CalibrateAssurance(DefaultData(), size));
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports.front(), std::make_pair(0, 50));
  EXPECT_EQ(reports.back(), std::make_pair(50, 50));
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i].first, reports[i - 1].first);

  // Cancelled before it starts, and after the first pseudo-fisheries.
  std::atomic<bool> cancel{true};
  hooks.cancelled = [&cancel] { return cancel.load(); };
  reports.clear();
  EXPECT_FALSE(CalibrateAssurance(DefaultData(), size, hooks, pool).has_value());
  EXPECT_TRUE(reports.empty());
  cancel = false;
  hooks.pseudoFisheriesDone = [&](std::int32_t done, std::int32_t total) {
    reports.emplace_back(done, total);
    if (done > 0) cancel = true;
  };
  EXPECT_FALSE(CalibrateAssurance(DefaultData(), size, hooks, pool).has_value());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_LT(reports.back().first, 50);
}

}  // namespace
}  // namespace quorvel::test
