// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/power_curves_computation.h"

#include <algorithm>
#include <cmath>

#include "model/power_engine.h"

namespace quorvel::ui {

namespace {

// Sizes per call of the curve engine: 4 sizes of 4 reductions keep both
// cores busy, and Cancel waits for no more than one such piece.
constexpr std::size_t SizesPerPiece = 4;
// The plotted range reaches this share beyond the largest answer, so the
// curves are seen to go on past the target.
constexpr double RangeBeyondAnswers = 1.125;
constexpr std::int32_t LeastRange = 20;

}  // namespace

std::int32_t SearchLimitOf(const CurveRequest& request) {
  return request.largestSize > 0 ? request.largestSize : DefaultSearchLimit;
}

std::int32_t TickInterval(std::int32_t range) {
  for (std::int64_t decade = 1;; decade *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (range <= 10 * step * decade) return static_cast<std::int32_t>(step * decade);
    }
  }
}

std::vector<std::int32_t> CurveSizesUpTo(std::int32_t largest) {
  const std::int32_t last = std::max(4, largest - largest % 2);
  // The least even step whose multiples below the last size leave room for
  // the smallest and the last.
  std::int32_t step = 2;
  while ((last - 1) / step + 2 > MostCurveSizes) step += 2;
  std::vector<std::int32_t> sizes{4};
  for (std::int32_t hauls = step; hauls < last; hauls += step) {
    if (hauls > 4) sizes.push_back(hauls);
  }
  if (last > 4) sizes.push_back(last);
  return sizes;
}

std::int32_t PlottedRange(const std::vector<TargetAnswer>& answers, std::int32_t largestSize,
                          std::int32_t searchLimit) {
  if (largestSize > 0) return largestSize;
  std::int32_t largestAnswer = 0;
  for (const TargetAnswer& answer : answers) {
    if (answer.reached) largestAnswer = std::max({largestAnswer, *answer.hauls, answer.haulsHigh.value_or(0)});
  }
  if (largestAnswer == 0) return searchLimit;
  const auto wanted = std::max<std::int64_t>(LeastRange, std::llround(std::ceil(largestAnswer * RangeBeyondAnswers)));
  const std::int64_t interval = TickInterval(static_cast<std::int32_t>(std::min<std::int64_t>(wanted, searchLimit)));
  return static_cast<std::int32_t>(std::min<std::int64_t>((wanted + interval - 1) / interval * interval, searchLimit));
}

CurveResult ComputeCurves(const CurveRequest& request, const std::atomic<bool>& cancel, const CurveProgress& progress) {
  const PowerEngine engine(request.records.data, request.records.settings, request.records.test, request.trials);
  CurveResult result;
  CurveAnswers& answers = result.answers;
  answers.effects.assign(request.records.settings.Effects.begin() + 1, request.records.settings.Effects.end());
  answers.searchLimit = SearchLimitOf(request);

  const int searches = static_cast<int>(answers.effects.size());
  int total = searches + MostCurveSizes;
  int done = 0;
  const auto step = [&] {
    ++done;
    if (progress.stepsDone) progress.stepsDone(done, total);
  };
  const auto stopIfCancelled = [&] {
    if (cancel.load()) throw CurvesCancelled{};
  };

  // One search after the other: each cell shares its trials out over the cores.
  for (const float effect : answers.effects) {
    const SuccessesAt successesAt = [&](std::int32_t hauls) {
      stopIfCancelled();
      return engine.Successes(effect, hauls);
    };
    answers.answers.push_back(SearchTargetHauls(successesAt, engine.Trials(), request.target, answers.searchLimit));
    stopIfCancelled();
    step();
  }
  answers.range = PlottedRange(answers.answers, request.largestSize, answers.searchLimit);
  answers.sizes = CurveSizesUpTo(answers.range);
  total = searches + static_cast<int>(answers.sizes.size());
  if (progress.answersFound) progress.answersFound(answers);

  for (std::size_t first = 0; first < answers.sizes.size(); first += SizesPerPiece) {
    stopIfCancelled();
    const std::vector<std::int32_t> piece(answers.sizes.begin() + static_cast<std::ptrdiff_t>(first),
                                          answers.sizes.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                      first + SizesPerPiece, answers.sizes.size())));
    const std::vector<CurvePoint> points = PowerCurve(engine, answers.effects, piece);
    result.points.insert(result.points.end(), points.begin(), points.end());
    if (progress.pointsFound) progress.pointsFound(points);
    for (std::size_t i = 0; i < piece.size(); ++i) step();
  }
  return result;
}

}  // namespace quorvel::ui
