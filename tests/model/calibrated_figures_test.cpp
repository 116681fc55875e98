// SPDX-License-Identifier: GPL-3.0-or-later
// The answers read with made-up calibration levels: the worked example of
// ten answers, the rank at a level (exactly a whole share, fewer evaluable
// answers than pseudo-fisheries, shares that double arithmetic would floor
// one short), answers not reached or left out, and the calibrated
// assurance of the point answer.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/calibrated_figures.h"

namespace quorvel {
namespace {

ResampleAnswer Reached(std::int32_t hauls) { return {true, hauls, ""}; }
const ResampleAnswer NotReached{true, std::nullopt, ""};
const ResampleAnswer LeftOut{false, std::nullopt, "Integer overflow"};

using Sizes = std::array<std::optional<std::int32_t>, AssuranceLevels.size()>;

AssuranceCalibration Calibration(std::vector<std::int32_t> lessDispersed, std::int32_t resamples) {
  AssuranceCalibration calibration;
  calibration.resamples = resamples;
  calibration.levels = CalibrationLevels(lessDispersed);
  calibration.lessDispersed = std::move(lessDispersed);
  return calibration;
}

std::vector<ResampleAnswer> TenAnswers() {
  std::vector<ResampleAnswer> answers;
  for (const std::int32_t hauls : {300, 220, 400, 250, 200, 290, 330, 240, 270, 260}) answers.push_back(Reached(hauls));
  return answers;
}

TEST(CalibratedFigures, WorkedExampleOfTenAnswers) {
  // lambda_80 = 0.86 (172 of 200): r = floor(8.6) + 1 = 9, the 9th of 200,
  // 220, 240, 250, 260, 270, 290, 300, 330, 400 is 330; the plain 8th is 300.
  EXPECT_EQ(CalibratedRank(172, 200, 10), 9);
  AssuranceCalibration calibration;
  calibration.resamples = 200;
  calibration.levels = {20, 100, 172, 200};
  calibration.lessDispersed = std::vector<std::int32_t>(10, 100);
  const CalibratedFigures figures = CalibratedFiguresOf(TenAnswers(), 260, calibration);
  // Ranks 2, 6, 9 and min(10, 11) = 10.
  EXPECT_EQ(figures.haulsAt, (Sizes{220, 270, 330, 400}));
  EXPECT_EQ(FiguresOf(TenAnswers(), 260).haulsAt[2], 300);
}

TEST(CalibratedFigures, RankAtALevel) {
  struct Case {
    const char* name;
    std::int32_t level, resamples, evaluable;
    std::int64_t rank;
  };
  const Case cases[] = {
      {"exactly 80 %: one above the plain 160th", 160, 200, 200, 161},
      {"exactly 50 % of 10", 100, 200, 10, 6},
      {"fewer answers than pseudo-fisheries", 172, 200, 37, 32},  // floor(31.82) + 1
      {"0.29 x 100 is just below 29 in double", 58, 200, 100, 30},
      {"0.57 x 100 is just below 57 in double", 114, 200, 100, 58},
      {"level 0", 0, 200, 200, 1},
      {"level 1: never past the last", 200, 200, 200, 200},
      {"level 1 of one answer", 7, 7, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CalibratedRank(c.level, c.resamples, c.evaluable), c.rank) << c.name;
  // What the exact rank guards against.
  EXPECT_LT(0.29 * 100, 29.0);
}

TEST(CalibratedFigures, AnswersNotReachedOrLeftOut) {
  // Evaluable, sorted: 100 110 120, then two not reached (E = 5); two left out.
  const std::vector<ResampleAnswer> answers = {NotReached, Reached(120), LeftOut, Reached(100),
                                               NotReached, LeftOut,      Reached(110)};
  const AssuranceCalibration calibration = Calibration({0, 1, 2, 3, 4, 5, 6, 7, 8, 10}, 10);
  // Levels 0, 0.4, 0.7, 0.8 of E = 5: ranks 1, 3, 4, 5.
  ASSERT_EQ(calibration.levels, (std::array<std::int32_t, 4>{0, 4, 7, 8}));
  const CalibratedFigures figures = CalibratedFiguresOf(answers, 110, calibration);
  EXPECT_EQ(figures.haulsAt, (Sizes{100, 120, std::nullopt, std::nullopt}));

  const std::vector<ResampleAnswer> none = {LeftOut, LeftOut};
  EXPECT_EQ(CalibratedFiguresOf(none, 110, calibration), CalibratedFigures{});
  EXPECT_EQ(CalibratedFiguresOf({}, 110, calibration), CalibratedFigures{});
}

TEST(CalibratedFigures, AssuranceOfThePointAnswer) {
  // u_j x 10 of ten pseudo-fisheries; the curve F(h) of the ten answers.
  const AssuranceCalibration calibration = Calibration({0, 2, 3, 3, 5, 6, 6, 8, 9, 10}, 10);
  const RankedAnswers ranked = RankAnswers(TenAnswers());
  struct Case {
    std::int32_t hauls;
    double assurance;  // 100 x (u_j < F(h)) / 10
  };
  const Case cases[] = {
      {199, 0},    // F = 0: no u_j below it
      {200, 10},   // F = 0.1: only u = 0
      {240, 20},   // F = 0.3: 0 and 0.2, not 0.3 itself
      {260, 40},   // F = 0.5
      {300, 70},   // F = 0.8: 0.8 itself is not below
      {400, 90},   // F = 1: the pseudo-fishery that caught nothing never counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalibratedAssuranceAt(ranked, calibration, c.hauls), c.assurance) << c.hauls;
  }
  EXPECT_EQ(CalibratedFiguresOf(TenAnswers(), 260, calibration).assurance, 40);
  EXPECT_EQ(CalibratedFiguresOf(TenAnswers(), std::nullopt, calibration).assurance, std::nullopt);

  // F compared exactly: 3 of 7 answers against u = 3 / 7 of 7 resamples is
  // not below, against 2 / 7 it is.
  std::vector<ResampleAnswer> seven;
  for (std::int32_t hauls = 10; hauls <= 70; hauls += 10) seven.push_back(Reached(hauls));
  const AssuranceCalibration sevenths = Calibration({3, 2}, 7);
  EXPECT_EQ(CalibratedAssuranceAt(RankAnswers(seven), sevenths, 30), 50);
}

}  // namespace
}  // namespace quorvel
