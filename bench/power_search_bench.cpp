// SPDX-License-Identifier: GPL-3.0-or-later
// How much the target search saves: the trial size for 80 % power on the
// default data (lower-limit test, 20,000 trials per size) for the four
// default reductions, against a scan of every even size from 4 up to each
// answer. Median of five timings each; one line:
//   search/scan = 10.52, same answer
// Like the other benchmarks, "a/b" is how many times faster a runs than b.
// "same answer" when, for every reduction, the scan's first reaching size is
// the search's answer, or lies below the sizes the search could not rule out.
//   quorvel-bench-power-search [--verbose]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "model/haul_data.h"
#include "model/power_target.h"
#include "model/run_settings.h"

namespace {

using quorvel::PowerEngine;
using quorvel::TargetAnswer;

constexpr std::int32_t Trials = 20000;
constexpr double Target = 80;
constexpr std::int32_t MaxHauls = 20000;
constexpr int Timings = 5;
const float Effects[] = {0.3f, 0.5f, 0.7f, 0.9f};

quorvel::THaulData DefaultData() {
  // 62 hauls: 10 caught one animal, 5 two, 2 three, 1 four, 2 five, 1 six.
  const int haulsWithCatch[] = {10, 5, 2, 1, 2, 1};
  quorvel::THaulData data;
  int slot = 0;
  for (int catch_ = 1; catch_ <= 6; ++catch_) {
    for (int i = 0; i < haulsWithCatch[catch_ - 1]; ++i) data.HaulCatches[++slot] = catch_;
  }
  data.CatchHaulCount = slot;
  data.AllHauls = 62;
  return data;
}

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

// Every even size from 4 to the answer; the first that reaches the target.
std::optional<std::int32_t> ScanUpTo(const PowerEngine& engine, float effect, std::int32_t answer) {
  std::optional<std::int32_t> first;
  for (std::int32_t hauls = 4; hauls <= answer; hauls += 2) {
    const bool reaches = quorvel::ReachesTarget(engine.Successes(effect, hauls), Trials, Target);
    if (reaches && !first) first = hauls;
  }
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  const bool verbose = argc > 1 && std::strcmp(argv[1], "--verbose") == 0;
  const quorvel::THaulData data = DefaultData();
  quorvel::TRunSettings settings;
  settings.Criterion = 0.5f;
  const PowerEngine engine(data, settings, quorvel::TestKind::LowerLimit, Trials);

  std::vector<TargetAnswer> answers(std::size(Effects));
  const double search = MedianSeconds([&] {
    for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = quorvel::SearchTargetHauls(engine, Effects[i], Target, MaxHauls);
  });
  for (const TargetAnswer& answer : answers) {
    if (!answer.reached) {
      std::printf("search/scan = -, target not reached%s%s\n", answer.error.empty() ? "" : ": ", answer.error.c_str());
      return 1;
    }
  }

  std::vector<std::optional<std::int32_t>> scans(answers.size());
  const double scan = MedianSeconds([&] {
    for (std::size_t i = 0; i < answers.size(); ++i) scans[i] = ScanUpTo(engine, Effects[i], *answers[i].hauls);
  });

  bool same = true;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const TargetAnswer& answer = answers[i];
    // The scan ends at the answer, which reaches: it always finds a size.
    const bool agrees = *scans[i] < *answer.haulsLow || *scans[i] == *answer.hauls;
    same = same && agrees;
    if (verbose) {
      std::fprintf(stderr, "%g %%: search %d (%d to %d), scan %d%s\n", Effects[i] * 100.0, *answer.hauls,
                   *answer.haulsLow, answer.haulsHigh.value_or(-1), *scans[i], agrees ? "" : " (differs)");
    }
  }
  if (verbose) std::fprintf(stderr, "search %.3f s, scan %.3f s (medians of %d)\n", search, scan, Timings);
  std::printf("search/scan = %.2f, %s\n", scan / search, same ? "same answer" : "different answer");
  return same ? 0 : 1;
}
