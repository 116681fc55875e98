// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of one reduction from a made-up list of resample answers:
// ranks with ties, answers not reached above every size, resamples left
// out, a single resample.
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "model/uncertainty_figures.h"

namespace quorvel {
namespace {

ResampleAnswer Reached(std::int32_t hauls) { return {true, hauls, ""}; }
const ResampleAnswer NotReached{true, std::nullopt, ""};
const ResampleAnswer TooManyCatches{false, std::nullopt, ""};
const ResampleAnswer Overflowed{false, std::nullopt, "Integer overflow"};

using Sizes = std::array<std::optional<std::int32_t>, AssuranceLevels.size()>;

TEST(UncertaintyFigures, RanksAnswersWithTiesNotReachedAndLeftOut) {
  // Evaluable, sorted: 90 100 100 110 120 120 140, then one not reached (E = 8).
  const std::vector<ResampleAnswer> answers = {Reached(100), Reached(100),  Reached(120), NotReached, Reached(90),
                                               TooManyCatches, Reached(140), Overflowed,   Reached(120), Reached(110)};
  const UncertaintyFigures figures = FiguresOf(answers, 100);
  EXPECT_EQ(figures.evaluable, 8);
  EXPECT_EQ(figures.reached, 7);
  EXPECT_EQ(figures.notEvaluable, 2);
  // Ranks ceil(Q * 8 / 100): 1, 4, 7, 8; the 8th is not reached.
  EXPECT_EQ(figures.haulsAt, (Sizes{90, 110, 140, std::nullopt}));
  EXPECT_EQ(figures.assurance, 37.5);  // 90, 100 and 100 of 8

  EXPECT_EQ(FiguresOf(answers, 95).assurance, 12.5);
  EXPECT_EQ(FiguresOf(answers, std::nullopt).assurance, std::nullopt);
  EXPECT_EQ(HaulsWithAssurance(answers, 100), std::nullopt);
  EXPECT_EQ(HaulsWithAssurance(answers, 87), 140);  // rank ceil(6.96) = 7

  EXPECT_EQ(AssuranceAt(answers, 89), 0);
  EXPECT_EQ(AssuranceAt(answers, 99), 12.5);
  EXPECT_EQ(AssuranceAt(answers, 100), 37.5);
  EXPECT_EQ(AssuranceAt(answers, 100000), 87.5);  // the one not reached is never counted
  EXPECT_EQ(AssuranceCurve(answers),
            (std::vector<AssuranceStep>{{90, 12.5}, {100, 37.5}, {110, 50}, {120, 75}, {140, 87.5}}));
}

TEST(UncertaintyFigures, RankOnAWholeShareIsThatShare) {
  // Ten answers 10, 20, ... 100: 10 % is the 1st, 50 % the 5th, 80 % the
  // 8th and 90 % the 9th, not one further.
  std::vector<ResampleAnswer> answers;
  for (std::int32_t hauls = 100; hauls >= 10; hauls -= 10) answers.push_back(Reached(hauls));
  EXPECT_EQ(FiguresOf(answers, 50).haulsAt, (Sizes{10, 50, 80, 90}));
  EXPECT_EQ(FiguresOf(answers, 50).assurance, 50);
}

TEST(UncertaintyFigures, SingleResample) {
  struct Case {
    const char* name;
    ResampleAnswer answer;
    std::optional<std::int32_t> own;
    Sizes haulsAt;
    std::optional<double> assurance;
    std::int32_t evaluable, reached;
  };
  const Case cases[] = {
      {"reached at the own answer", Reached(60), 60, {60, 60, 60, 60}, 100, 1, 1},
      {"reached above the own answer", Reached(60), 58, {60, 60, 60, 60}, 0, 1, 1},
      {"not reached", NotReached, 58, {}, 0, 1, 0},
      {"not evaluable", Overflowed, 58, {}, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UncertaintyFigures figures = FiguresOf({c.answer}, c.own);
    EXPECT_EQ(figures.haulsAt, c.haulsAt);
    EXPECT_EQ(figures.assurance, c.assurance);
    EXPECT_EQ(figures.evaluable, c.evaluable);
    EXPECT_EQ(figures.reached, c.reached);
    EXPECT_EQ(figures.notEvaluable, 1 - c.evaluable);
  }
  EXPECT_EQ(AssuranceAt({Overflowed}, 60), std::nullopt);
  EXPECT_TRUE(AssuranceCurve({Overflowed}).empty());
  EXPECT_TRUE(AssuranceCurve({NotReached}).empty());
}

}  // namespace
}  // namespace quorvel
