// SPDX-License-Identifier: GPL-3.0-or-later
// The resamples' answers read with the calibration's levels
// (assurance_calibration.h): the size with Q % assurance is the answer at
// the share lambda_Q of the evaluable answers, and the point answer's
// assurance is the share of pseudo-fisheries whose truth ranked below the
// share of answers it covers. The plain figures (uncertainty_figures.h)
// stay as they are beside them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/assurance_calibration.h"
#include "model/uncertainty_figures.h"

namespace quorvel {

struct CalibratedFigures {
  // By AssuranceLevels: the answer of CalibratedRank; nothing when that one
  // is not reached, or E = 0.
  std::array<std::optional<std::int32_t>, AssuranceLevels.size()> haulsAt;
  // CalibratedAssuranceAt the data set's own answer; nothing when it was not
  // reached, or E = 0.
  std::optional<double> assurance;

  bool operator==(const CalibratedFigures&) const = default;
};

// The rank (from 1) of the calibrated answer among E evaluable ones at the
// level `level` / `resamples`: min(E, floor(level x E / resamples) + 1),
// exact in whole numbers: 58 of 200 among 100 is rank 30, where 0.29 x 100
// in double is just below 29 and would give rank 29. Because a level counts resamples strictly
// below, a level of exactly Q % is one rank above the plain answer's: 160
// of 200 among 200 is rank 161, the plain 160.
std::int64_t CalibratedRank(std::int32_t level, std::int32_t resamples, std::int32_t evaluable);

// 100 x (pseudo-fisheries with u_j < F(h)) / J, F(h) = (evaluable answers at
// most h) / E, compared exactly; nothing when E = 0.
std::optional<double> CalibratedAssuranceAt(const RankedAnswers& ranked, const AssuranceCalibration& calibration,
                                            std::int32_t hauls);

CalibratedFigures CalibratedFiguresOf(const std::vector<ResampleAnswer>& answers,
                                      std::optional<std::int32_t> ownAnswer,
                                      const AssuranceCalibration& calibration);

}  // namespace quorvel
