// SPDX-License-Identifier: GPL-3.0-or-later
// How often the 80 % assurance size covers the size the whole fishery
// needs. The fishery is a finite population: the data set that mean 0.7419
// and variance 1.8995 build in "Run from Mean & Var" (269 hauls, 96 with
// catches), whose own answer for 80 % power at a 50 % reduction with
// 20,000 trials per size is taken as the truth. 100 samples of 62 hauls
// are drawn from it with replacement, by a generator of its own; each
// sample's hauls_80 at the 50 % reduction (200 resamples, 5,000 trials per
// size) is compared with the truth. It takes minutes; the last line is
//   calibration: hauls_80 at or above the population's size in X of 100 samples
// A hauls_80 that is not reached lies above every size, so it counts as
// at or above.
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
#include "model/power_target.h"
#include "stats/random.h"

namespace {

constexpr std::int32_t Samples = 100;
constexpr std::int32_t SampleHauls = 62;
constexpr std::int32_t TruthTrials = 20000;
constexpr std::int32_t Resamples = 200;
constexpr std::int32_t Trials = 5000;
constexpr double Target = 80;
constexpr std::int32_t MaxHauls = 20000;
constexpr float Reduction = 0.5f;
// The samples' generator starts apart from the sizes' (0) and the
// resamples' (2^31).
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

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  // The population, built by the program's own handlers as "Run from Mean
  // & Var" builds it: the data set from the two boxes, then the run's
  // rebuild from the count boxes it wrote.
  quorvel::HeadlessProgram fresh;
  quorvel::MemoryFields& fields = fresh.fields;
  quorvel::Model& program = fresh.model;
  program.SetUpGrid();
  fields.SetText(quorvel::Field::MeanEntryBox, "0.7419");
  fields.SetText(quorvel::Field::VarEntryBox, "1.8995");
  program.BuildFromMeanVar();
  program.PriorsArrayWorks();
  const quorvel::THaulData population = program.data;
  const quorvel::TestKind test = fields.TestIndex();
  std::fprintf(stderr, "population: %d hauls, %d with catches\n", population.AllHauls, population.CatchHaulCount);

  const quorvel::PowerEngine engine(population, program.settings, test, TruthTrials);
  const quorvel::TargetAnswer truth = quorvel::SearchTargetHauls(engine, Reduction, Target, MaxHauls);
  if (!truth.hauls) {
    std::printf("calibration: the population's own size is not reached%s%s\n", truth.error.empty() ? "" : ": ",
                truth.error.c_str());
    return 1;
  }
  std::fprintf(stderr, "population's size: %d hauls (%d to %d)\n", *truth.hauls, truth.haulsLow.value_or(-1),
               truth.haulsHigh.value_or(-1));

  quorvel::Random random;
  random.SetSeed(SampleSeed);
  int covered = 0;
  for (std::int32_t sample = 1; sample <= Samples; ++sample) {
    const std::optional<quorvel::THaulData> data =
        quorvel::DataSetFromCounts(DrawSample(population, random), SampleHauls);
    quorvel::UncertaintyRequest request;
    request.data = *data;  // 62 hauls never hold more than the record does
    request.settings = program.settings;  // the default reductions, 50 % among them
    request.test = test;
    request.resamples = Resamples;
    request.trials = Trials;
    request.target = Target;
    request.maxHauls = MaxHauls;
    const std::optional<quorvel::UncertaintyResult> result = quorvel::ComputeDataUncertainty(request);
    std::string shown = "no figure: " + result->error;
    bool atOrAbove = false;
    if (result->error.empty()) {
      const quorvel::ReductionUncertainty* half = nullptr;
      for (const quorvel::ReductionUncertainty& reduction : result->reductions) {
        if (reduction.effect == Reduction) half = &reduction;
      }
      const std::optional<std::int32_t> hauls80 = half->figures.haulsAt[Assurance80];
      atOrAbove = half->figures.evaluable > 0 && (!hauls80 || *hauls80 >= *truth.hauls);
      shown = hauls80                         ? std::to_string(*hauls80)
              : half->figures.evaluable > 0 ? "not reached"
                                            : "no evaluable resample";
    }
    covered += atOrAbove ? 1 : 0;
    std::fprintf(stderr, "sample %d: %d hauls with catches, hauls_80 %s%s\n", sample, data->CatchHaulCount,
                 shown.c_str(), atOrAbove ? " (at or above)" : "");
  }
  std::fprintf(stderr, "%.0f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  std::printf("calibration: hauls_80 at or above the population's size in %d of %d samples\n", covered, Samples);
  return 0;
}
