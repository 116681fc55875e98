// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/uncertainty_figures.h"

#include <algorithm>

namespace quorvel {

// Every evaluable answer counts toward E, reached or not, but only reached sizes enter the sorted
// list, so a rank past the list's end stands for an unreached answer.
RankedAnswers RankAnswers(const std::vector<ResampleAnswer>& answers) {
  RankedAnswers ranked;
  for (const ResampleAnswer& answer : answers) {
    if (!answer.evaluable) continue;
    ++ranked.evaluable;
    if (answer.hauls) ranked.reached.push_back(*answer.hauls);
  }
  std::sort(ranked.reached.begin(), ranked.reached.end());
  return ranked;
}

std::optional<std::int32_t> AnswerAtRank(const RankedAnswers& ranked, std::int64_t rank) {
  // Ranks run from 1. A rank above the reached count falls among the unreached answers, which rank
  // above every size, so it yields nothing.
  if (rank < 1 || rank > static_cast<std::int64_t>(ranked.reached.size())) return std::nullopt;
  return ranked.reached[static_cast<std::size_t>(rank - 1)];
}

namespace {

std::optional<std::int32_t> HaulsWithAssurance(const RankedAnswers& counted, int level) {
  if (counted.evaluable == 0) return std::nullopt;
  // Integer ceil(level x E / 100) in 64 bits: E 7 at level 50 gives (350 + 99) / 100 = 4, the 4th
  // smallest; with only 3 of the 7 reached, that gives nothing.
  return AnswerAtRank(counted, (static_cast<std::int64_t>(level) * counted.evaluable + 99) / 100);
}

std::optional<double> AssuranceAt(const RankedAnswers& counted, std::int32_t hauls) {
  if (counted.evaluable == 0) return std::nullopt;
  // upper_bound counts the reached answers at most `hauls`, while unreached ones still count in E:
  // reached {3, 5, 5, 8} of E 6 at 5 gives 3, so 50 %.
  const auto atMost = std::upper_bound(counted.reached.begin(), counted.reached.end(), hauls) - counted.reached.begin();
  return 100.0 * static_cast<double>(atMost) / counted.evaluable;
}

}  // namespace

std::optional<std::int32_t> HaulsWithAssurance(const std::vector<ResampleAnswer>& answers, int level) {
  return HaulsWithAssurance(RankAnswers(answers), level);
}

std::optional<double> AssuranceAt(const std::vector<ResampleAnswer>& answers, std::int32_t hauls) {
  return AssuranceAt(RankAnswers(answers), hauls);
}

std::vector<AssuranceStep> AssuranceCurve(const std::vector<ResampleAnswer>& answers) {
  const RankedAnswers counted = RankAnswers(answers);
  std::vector<AssuranceStep> steps;
  for (std::size_t i = 0; i < counted.reached.size(); ++i) {
    const std::int32_t hauls = counted.reached[i];
    // Only the last of a run of equal sizes is kept, so its i + 1 covers the whole run. For {3, 5,
    // 5, 8} of E 6 the steps are 3 at 16.7, 5 at 50 and 8 at 66.7, short of 100 while some answers
    // are unreached. With E 0 the list is empty, so nothing divides by it.
    if (i + 1 < counted.reached.size() && counted.reached[i + 1] == hauls) continue;  // the last of equal answers
    steps.push_back({hauls, 100.0 * static_cast<double>(i + 1) / counted.evaluable});
  }
  return steps;
}

UncertaintyFigures FiguresOf(const std::vector<ResampleAnswer>& answers, std::optional<std::int32_t> ownAnswer) {
  // One ranking serves every level and the assurance; notEvaluable is every answer E leaves out.
  const RankedAnswers counted = RankAnswers(answers);
  UncertaintyFigures figures;
  figures.evaluable = counted.evaluable;
  figures.notEvaluable = static_cast<std::int32_t>(answers.size()) - counted.evaluable;
  figures.reached = static_cast<std::int32_t>(counted.reached.size());
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    figures.haulsAt[i] = HaulsWithAssurance(counted, AssuranceLevels[i]);
  }
  if (ownAnswer) figures.assurance = AssuranceAt(counted, *ownAnswer);
  return figures;
}

}  // namespace quorvel
