// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calibrated_figures.h"

#include <algorithm>

namespace quorvel {

// Worked example: level 58 of 200 resamples with 100 evaluable answers gives below = 5800 / 200 =
// 29 and rank 30.
std::int64_t CalibratedRank(std::int32_t level, std::int32_t resamples, std::int32_t evaluable) {
  // The product is taken in 64 bits, so level x E cannot overflow 32 bits; the whole-number
  // division truncates, which is the floor for the non-negative counts used here.
  const std::int64_t below = static_cast<std::int64_t>(level) * evaluable / resamples;
  // The cap keeps the rank at most E: a level equal to resamples gives below = E, and the rank
  // stays E instead of E + 1.
  return std::min<std::int64_t>(evaluable, below + 1);
}

std::optional<double> CalibratedAssuranceAt(const RankedAnswers& ranked, const AssuranceCalibration& calibration,
                                            std::int32_t hauls) {
  // With no evaluable answer or no pseudo-fishery there is no share to form, and the final
  // division would be by zero.
  if (ranked.evaluable == 0 || calibration.lessDispersed.empty()) return std::nullopt;
  // upper_bound needs reached sorted ascending; covered counts the reached answers of at most
  // hauls hauls.
  const std::int64_t covered =
      std::upper_bound(ranked.reached.begin(), ranked.reached.end(), hauls) - ranked.reached.begin();
  // u_j < covered / E, with u_j = lessDispersed / C.
  const auto below = std::count_if(
      calibration.lessDispersed.begin(), calibration.lessDispersed.end(), [&](std::int32_t less) {
        // Cross-multiplied so that no fraction is rounded: less / C < covered / E becomes less x E
        // < covered x C, in 64 bits.
        return static_cast<std::int64_t>(less) * ranked.evaluable < covered * calibration.resamples;
      });
  // For example, 3 of 4 pseudo-fisheries below gives 75.
  return 100.0 * static_cast<double>(below) / static_cast<double>(calibration.lessDispersed.size());
}

CalibratedFigures CalibratedFiguresOf(const std::vector<ResampleAnswer>& answers,
                                      std::optional<std::int32_t> ownAnswer,
                                      const AssuranceCalibration& calibration) {
  const RankedAnswers ranked = RankAnswers(answers);
  CalibratedFigures figures;
  // Every haulsAt and assurance stay empty.
  if (ranked.evaluable == 0) return figures;
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    figures.haulsAt[i] =
        AnswerAtRank(ranked, CalibratedRank(calibration.levels[i], calibration.resamples, ranked.evaluable));
  }
  // Without the data set's own answer, assurance stays empty.
  if (ownAnswer) figures.assurance = CalibratedAssuranceAt(ranked, calibration, *ownAnswer);
  return figures;
}

}  // namespace quorvel
