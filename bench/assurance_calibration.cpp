// SPDX-License-Identifier: GPL-3.0-or-later
// How often the size with 80 % assurance covers the size the whole fishery
// needs, plain and calibrated. Each of two populations is taken as a whole
// fishery: the default data set itself (62 hauls, 21 with catches), and the
// data set that mean 0.7419 and variance 1.8995 build in "Run from Mean &
// Var" (269 hauls, 96 with catches). Its own answer for 80 % power at the
// 50 % reduction (target search, 20,000 trials per size) is the true size.
// 200 fresh samples of 62 hauls are drawn from it with replacement, by a
// generator of its own; each sample's data uncertainty (200 resamples,
// 20,000 trials per size, as quorvel-batch computes it by default) covers
// the truth when its hauls_80, plain or calibrated, is at least the true
// size. A hauls_80 that is not reached lies above every size, so it covers;
// a sample without an evaluable resample does not. One line per population,
// the default data's first, with Wilson 95 % intervals:
//   calibration: plain X % (lo–hi), calibrated Y % (lo–hi) of 200
// It takes from minutes to hours, the samples' progress on standard error.
//   quorvel-assurance-calibration
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "model/data_resamples.h"
#include "model/data_uncertainty.h"
#include "model/headless_program.h"
#include "model/model.h"
#include "model/power_interval.h"
#include "model/power_target.h"
#include "stats/random.h"

namespace {

constexpr std::int32_t Samples = 200;
constexpr std::int32_t SampleHauls = 62;
constexpr std::int32_t Trials = 20000;
constexpr std::int32_t Resamples = 200;
constexpr double Target = 80;
constexpr std::int32_t MaxHauls = 20000;
constexpr float Reduction = 0.5f;
// The other reductions a study searches are set where the search ends after
// a few small sizes; each reduction's answers are its own.
constexpr float CheapReduction = 0.9f;
// The samples' generator starts apart from the sizes' (0), the resamples'
// (2^31) and the calibration's (3 x 2^30).
constexpr std::uint32_t SampleSeed = 0x40000000u;
constexpr std::size_t Assurance80 = 2;  // in AssuranceLevels

// A sample of the population's hauls, drawn with replacement, as counts.
quorvel::CatchCounts DrawSample(const quorvel::THaulData& population, quorvel::Random& random) {
  quorvel::CatchCounts counts{};
  for (std::int32_t haul = 0; haul < SampleHauls; ++haul) {
    const std::uint32_t r = random.Below(static_cast<std::uint32_t>(population.AllHauls));
    if (static_cast<std::int32_t>(r) < population.CatchHaulCount) ++counts[population.HaulCatches[r + 1]];
  }
  return counts;
}

struct Population {
  const char* name;
  quorvel::THaulData data;
};

// A hauls_80 covers the truth when it is at least the true size or not
// reached; nothing covers without an evaluable resample.
bool Covers(std::int32_t evaluable, const std::optional<std::int32_t>& hauls80, std::int32_t truth) {
  return evaluable > 0 && (!hauls80 || *hauls80 >= truth);
}

std::string Shown(const std::optional<std::int32_t>& hauls) { return hauls ? std::to_string(*hauls) : "not reached"; }

std::string Share(int covered) {
  const quorvel::PercentInterval interval = *quorvel::WilsonInterval(covered, Samples);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %% (%.1f\u2013%.1f)", 100.0 * covered / Samples, interval.low,
                interval.high);
  return text;
}

// The line of one population; nothing when its own size is not reached.
std::optional<std::string> Measure(const Population& population, const quorvel::TRunSettings& defaults,
                                   quorvel::TestKind test) {
  const quorvel::THaulData& data = population.data;
  std::fprintf(stderr, "%s: %d hauls, %d with catches\n", population.name, data.AllHauls, data.CatchHaulCount);
  const quorvel::PowerEngine engine(data, defaults, test, Trials);
  const quorvel::TargetAnswer truth = quorvel::SearchTargetHauls(engine, Reduction, Target, MaxHauls);
  if (!truth.hauls) {
    std::fprintf(stderr, "its own size is not reached%s%s\n", truth.error.empty() ? "" : ": ", truth.error.c_str());
    return std::nullopt;
  }
  std::fprintf(stderr, "its own size: %d hauls (%d to %d)\n", *truth.hauls, truth.haulsLow.value_or(-1),
               truth.haulsHigh.value_or(-1));

  quorvel::UncertaintyRequest request;
  request.settings = defaults;
  request.settings.Effects = {0, Reduction, CheapReduction, CheapReduction, CheapReduction};
  request.test = test;
  request.resamples = Resamples;
  request.trials = Trials;
  request.target = Target;
  request.maxHauls = MaxHauls;

  quorvel::Random random;
  random.SetSeed(SampleSeed);
  int plain = 0, calibrated = 0;
  for (std::int32_t sample = 1; sample <= Samples; ++sample) {
    // 62 hauls never hold more hauls with catches than the record does.
    request.data = *quorvel::DataSetFromCounts(DrawSample(data, random), SampleHauls);
    const quorvel::UncertaintyResult result = *quorvel::ComputeDataUncertainty(request);
    if (!result.error.empty()) {
      std::fprintf(stderr, "sample %d: %s\n", sample, result.error.c_str());
      continue;
    }
    const quorvel::ReductionUncertainty& half = result.reductions.front();
    const std::int32_t evaluable = half.figures.evaluable;
    const std::optional<std::int32_t> plain80 = half.figures.haulsAt[Assurance80];
    const std::optional<std::int32_t> calibrated80 = half.calibrated->haulsAt[Assurance80];
    plain += Covers(evaluable, plain80, *truth.hauls) ? 1 : 0;
    calibrated += Covers(evaluable, calibrated80, *truth.hauls) ? 1 : 0;
    std::fprintf(stderr, "sample %d: %d hauls with catches, hauls_80 %s, calibrated %s (level %.3f); covered %d, %d\n",
                 sample, request.data.CatchHaulCount, Shown(plain80).c_str(), Shown(calibrated80).c_str(),
                 result.calibration->Level(Assurance80), plain, calibrated);
  }
  return "calibration: plain " + Share(plain) + ", calibrated " + Share(calibrated) + " of " +
         std::to_string(Samples);
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  // Both populations as the program's own handlers build them: the data
  // set of a fresh start, and the one "Run from Mean & Var" builds from the
  // two boxes, rebuilt from the count boxes it wrote.
  quorvel::HeadlessProgram fresh;
  quorvel::Model& program = fresh.model;
  program.SetUpGrid();
  const Population ownData{"the default data set", program.data};
  fresh.fields.SetText(quorvel::Field::MeanEntryBox, "0.7419");
  fresh.fields.SetText(quorvel::Field::VarEntryBox, "1.8995");
  program.BuildFromMeanVar();
  program.PriorsArrayWorks();
  const Population meanVar{"the data set of mean 0.7419 and variance 1.8995", program.data};
  const quorvel::TestKind test = fresh.fields.TestIndex();

  int status = 0;
  for (const Population& population : {ownData, meanVar}) {
    const std::optional<std::string> line = Measure(population, program.settings, test);
    if (line) {
      std::printf("%s\n", line->c_str());
    } else {
      status = 1;
    }
    std::fflush(stdout);
  }
  std::fprintf(stderr, "%.0f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return status;
}
