// SPDX-License-Identifier: GPL-3.0-or-later
// How much sharing saves in the data uncertainty: B = 200 resamples of the
// default data at 5,000 trials per size (target 80 %, the default
// reductions, test and largest size), their searches in lockstep with each
// size evaluated once for every resample that needs it, against the same
// searches run one after another, each resample's alone. Median of three
// timings each; one line:
//   shared/separate = 3.10, same answers
// Like the other benchmarks, "a/b" is how many times faster a runs than b.
// "same answers" when every resample's answer, the data set's own answers
// and the figures agree for every reduction.
// Then what the calibration adds, timed within one computation of the
// shared way (from its start to the calibration's first progress report,
// and from there to its end), as --data-uncertainty 200 computes it: on the
// default data at 20,000 trials per size (median of three), and once on
// 20,000 hauls shaped like the default's, its 21 hauls with catches seven
// times over (147; the record keeps at most 200, and nearly every resample
// stays within them), at 5,000 trials per size, where the searches cost a
// quarter of what the calibration is set against at 20,000. Two lines:
//   calibration/search = 0.00, the default data
//   calibration/search = 0.01, 20,000 hauls
//   quorvel-bench-assurance [--verbose] [--trials N] [--shared-only] [--calibration-only]
// --shared-only times the shared way once and compares nothing;
// --calibration-only prints the two calibration lines alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "model/data_uncertainty.h"
#include "model/headless_program.h"
#include "model/model.h"
#include "model/power_limits.h"

namespace {

using quorvel::UncertaintyResult;

constexpr std::int32_t Resamples = 200;
constexpr int Timings = 3;

double MedianSeconds(const std::function<void()>& work) {
  std::vector<double> seconds;
  for (int i = 0; i < Timings; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[Timings / 2];
}

bool SameAnswers(const UncertaintyResult& shared, const UncertaintyResult& separate) {
  if (shared.error != separate.error || shared.reductions.size() != separate.reductions.size()) return false;
  for (std::size_t i = 0; i < shared.reductions.size(); ++i) {
    const quorvel::ReductionUncertainty& a = shared.reductions[i];
    const quorvel::ReductionUncertainty& b = separate.reductions[i];
    if (a.answers != b.answers || a.figures != b.figures || a.own.hauls != b.own.hauls ||
        a.own.haulsLow != b.own.haulsLow || a.own.haulsHigh != b.own.haulsHigh || a.own.error != b.own.error) {
      return false;
    }
  }
  return true;
}

void PrintFigures(const UncertaintyResult& result) {
  for (const quorvel::ReductionUncertainty& reduction : result.reductions) {
    std::fprintf(stderr, "%g %%: own %d; reached %d, not evaluable %d; sizes for 10/50/80/90 %% assurance:",
                 reduction.effect * 100.0, reduction.own.hauls.value_or(-1), reduction.figures.reached,
                 reduction.figures.notEvaluable);
    for (const std::optional<std::int32_t>& hauls : reduction.figures.haulsAt) {
      std::fprintf(stderr, " %d", hauls.value_or(-1));
    }
    std::fprintf(stderr, "; assurance %.1f %%\n", reduction.figures.assurance.value_or(-1));
  }
}

// The time of the searches and of the calibration after them, in seconds.
struct Split {
  double search = 0;
  double calibration = 0;
};

Split TimeSplit(const quorvel::UncertaintyRequest& request) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point calibrating = start;
  quorvel::UncertaintyHooks hooks;
  hooks.pseudoFisheriesDone = [&calibrating](std::int32_t done, std::int32_t) {
    if (done == 0) calibrating = Clock::now();
  };
  quorvel::ComputeDataUncertainty(request, hooks);
  const Clock::time_point end = Clock::now();
  return {std::chrono::duration<double>(calibrating - start).count(),
          std::chrono::duration<double>(end - calibrating).count()};
}

// The median of the ratios of `timings` splits.
double CalibrationOverSearch(const quorvel::UncertaintyRequest& request, int timings, bool verbose) {
  std::vector<double> ratios;
  for (int i = 0; i < timings; ++i) {
    const Split split = TimeSplit(request);
    if (verbose) std::fprintf(stderr, "searches %.3f s, calibration %.3f s\n", split.search, split.calibration);
    ratios.push_back(split.calibration / split.search);
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 2];
}

// 20,000 hauls, 147 of them catching what the default data's 21 catch,
// seven times over.
quorvel::THaulData TwentyThousandHauls() {
  quorvel::THaulData data;
  const int haulsWithCatch[] = {70, 35, 14, 7, 14, 7};
  for (int catch_ = 1; catch_ <= 6; ++catch_) {
    for (int i = 0; i < haulsWithCatch[catch_ - 1]; ++i) data.HaulCatches[++data.CatchHaulCount] = catch_;
  }
  data.AllHauls = 20000;
  return data;
}

void PrintCalibrationLines(quorvel::UncertaintyRequest request, bool verbose) {
  request.trials = quorvel::PowerLimits::DefaultTrials;
  std::printf("calibration/search = %.2f, the default data\n", CalibrationOverSearch(request, Timings, verbose));
  std::fflush(stdout);
  request.data = TwentyThousandHauls();
  request.trials = 5000;
  std::printf("calibration/search = %.2f, 20,000 hauls\n", CalibrationOverSearch(request, 1, verbose));
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false, sharedOnly = false, calibrationOnly = false;
  std::int32_t trials = 5000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
    if (std::strcmp(argv[i], "--shared-only") == 0) sharedOnly = true;
    if (std::strcmp(argv[i], "--calibration-only") == 0) calibrationOnly = true;
    if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) trials = std::atoi(argv[++i]);
  }
  // The default data and settings, as a fresh program reads them from its boxes.
  quorvel::HeadlessProgram fresh;
  const quorvel::MemoryFields& fields = fresh.fields;
  quorvel::Model& program = fresh.model;
  program.SetUpGrid();
  quorvel::UncertaintyRequest request;
  request.data = program.data;
  request.warningShown = quorvel::DataWarningShown(fields);
  request.settings = program.settings;
  request.test = fields.TestIndex();
  request.resamples = Resamples;
  request.trials = trials;

  if (calibrationOnly) {
    PrintCalibrationLines(request, verbose);
    return 0;
  }
  std::optional<UncertaintyResult> shared;
  if (sharedOnly) {
    const auto start = std::chrono::steady_clock::now();
    shared = quorvel::ComputeDataUncertainty(request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (verbose) PrintFigures(*shared);
    std::printf("shared: %d resamples at %d trials per size in %.1f s\n", Resamples, trials, seconds);
    return 0;
  }
  const double sharedSeconds = MedianSeconds([&] { shared = quorvel::ComputeDataUncertainty(request); });
  UncertaintyResult separate;
  const double separateSeconds = MedianSeconds([&] { separate = quorvel::ComputeDataUncertaintyOneByOne(request); });
  const bool same = shared && SameAnswers(*shared, separate);
  if (verbose) {
    PrintFigures(separate);
    std::fprintf(stderr, "shared %.3f s, separate %.3f s (medians of %d)\n", sharedSeconds, separateSeconds, Timings);
  }
  std::printf("shared/separate = %.2f, %s\n", separateSeconds / sharedSeconds,
              same ? "same answers" : "different answers");
  std::fflush(stdout);
  PrintCalibrationLines(request, verbose);
  return same ? 0 : 1;
}
