// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/uncertainty_figures.h"

#include <algorithm>

namespace quorvel {

namespace {

struct Counted {
  std::int32_t evaluable = 0;
  std::vector<std::int32_t> reached;  // ascending
};

Counted Count(const std::vector<ResampleAnswer>& answers) {
  Counted counted;
  for (const ResampleAnswer& answer : answers) {
    if (!answer.evaluable) continue;
    ++counted.evaluable;
    if (answer.hauls) counted.reached.push_back(*answer.hauls);
  }
  std::sort(counted.reached.begin(), counted.reached.end());
  return counted;
}

std::optional<std::int32_t> HaulsWithAssurance(const Counted& counted, int level) {
  if (counted.evaluable == 0) return std::nullopt;
  const std::int64_t rank = (static_cast<std::int64_t>(level) * counted.evaluable + 99) / 100;  // from 1
  if (rank > static_cast<std::int64_t>(counted.reached.size())) return std::nullopt;
  return counted.reached[static_cast<std::size_t>(rank - 1)];
}

std::optional<double> AssuranceAt(const Counted& counted, std::int32_t hauls) {
  if (counted.evaluable == 0) return std::nullopt;
  const auto atMost = std::upper_bound(counted.reached.begin(), counted.reached.end(), hauls) - counted.reached.begin();
  return 100.0 * static_cast<double>(atMost) / counted.evaluable;
}

}  // namespace

std::optional<std::int32_t> HaulsWithAssurance(const std::vector<ResampleAnswer>& answers, int level) {
  return HaulsWithAssurance(Count(answers), level);
}

std::optional<double> AssuranceAt(const std::vector<ResampleAnswer>& answers, std::int32_t hauls) {
  return AssuranceAt(Count(answers), hauls);
}

std::vector<AssuranceStep> AssuranceCurve(const std::vector<ResampleAnswer>& answers) {
  const Counted counted = Count(answers);
  std::vector<AssuranceStep> steps;
  for (std::size_t i = 0; i < counted.reached.size(); ++i) {
    const std::int32_t hauls = counted.reached[i];
    if (i + 1 < counted.reached.size() && counted.reached[i + 1] == hauls) continue;  // the last of equal answers
    steps.push_back({hauls, 100.0 * static_cast<double>(i + 1) / counted.evaluable});
  }
  return steps;
}

UncertaintyFigures FiguresOf(const std::vector<ResampleAnswer>& answers, std::optional<std::int32_t> ownAnswer) {
  const Counted counted = Count(answers);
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
