// SPDX-License-Identifier: GPL-3.0-or-later
// What the resamples' answers of one reduction say about the trial size:
// how many reached the target, the sizes reached by at least 10, 50, 80 and
// 90 % of the evaluable resamples, and how sure the data set's own answer
// is. Answers not reached count as above every size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// One resample's answer for one reduction.
struct ResampleAnswer {
  // False when the resample has more hauls with catches than the record
  // holds, or its search (or its data set) raised an error; it then takes
  // no part in the figures.
  bool evaluable = true;
  std::optional<std::int32_t> hauls;  // the size that reaches the target; nothing when not reached
  std::string error;                  // the message that made it not evaluable, if any

  bool operator==(const ResampleAnswer&) const = default;
};

// The assurance levels reported, in percent.
inline constexpr std::array<int, 4> AssuranceLevels = {10, 50, 80, 90};

struct UncertaintyFigures {
  std::int32_t evaluable = 0;  // E
  std::int32_t reached = 0;
  std::int32_t notEvaluable = 0;
  // By AssuranceLevels: the ceil(Q E / 100)-th smallest answer; nothing when
  // that one is not reached, or E = 0.
  std::array<std::optional<std::int32_t>, AssuranceLevels.size()> haulsAt;
  // 100 x (answers at most the data set's own answer) / E; nothing when its
  // answer was not reached, or E = 0.
  std::optional<double> assurance;

  bool operator==(const UncertaintyFigures&) const = default;
};

// The size at least `level` % of the evaluable answers reach the target at
// or below (1 <= level <= 100).
std::optional<std::int32_t> HaulsWithAssurance(const std::vector<ResampleAnswer>& answers, int level);

// The assurance curve: 100 x (evaluable answers at most `hauls`) / E;
// nothing when E = 0.
std::optional<double> AssuranceAt(const std::vector<ResampleAnswer>& answers, std::int32_t hauls);

// Where the assurance curve rises: each distinct answer reached, ascending,
// with the curve's value from that size on.
struct AssuranceStep {
  std::int32_t hauls = 0;
  double assurance = 0;

  bool operator==(const AssuranceStep&) const = default;
};
std::vector<AssuranceStep> AssuranceCurve(const std::vector<ResampleAnswer>& answers);

// The evaluable answers' count, and those reached in ascending order.
struct RankedAnswers {
  std::int32_t evaluable = 0;
  std::vector<std::int32_t> reached;
};
RankedAnswers RankAnswers(const std::vector<ResampleAnswer>& answers);

// The rank-th smallest evaluable answer (from 1); nothing when that one was
// not reached, or there is none.
std::optional<std::int32_t> AnswerAtRank(const RankedAnswers& ranked, std::int64_t rank);

UncertaintyFigures FiguresOf(const std::vector<ResampleAnswer>& answers, std::optional<std::int32_t> ownAnswer);

}  // namespace quorvel
