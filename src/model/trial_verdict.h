// SPDX-License-Identifier: GPL-3.0-or-later
// One trial's verdict from its groups' exact sums, as fast as the sums
// allow and always the serial loop's own: means are its roundings, a
// verdict that the exact sums make clear needs no standard error, and every
// other one goes through PassesTest, which also raises its errors.
#pragma once

#include <cstdint>
#include <vector>

#include "model/draw_kernels.h"
#include "model/trial_cell.h"
#include "stats/checked_arithmetic.h"

namespace quorvel {

class TrialVerdicts {
 public:
  TrialVerdicts() = default;
  // For trials of the job (which must outlive this) whose catches all lie
  // within -largestCatch to largestCatch; `trialsJudged` is how many trials
  // these verdicts will decide in all (the job's, times the data sets that
  // share them). BlockSuccesses decides a block's quick verdicts with
  // vectors when the kernel asked for is not the portable one and the
  // processor has AVX2.
  TrialVerdicts(const CellJob& job, std::int64_t largestCatch, std::int64_t trialsJudged,
                DrawKernel kernel = DrawKernel::Avx512VL);

  // True when the trial with these sums succeeds; raises what PassesTest
  // raises for it.
  bool Succeeds(std::int32_t controlSum, std::int32_t controlSquares, std::int32_t modifiedSum,
                std::int32_t modifiedSquares) const {
    const float modifiedMean = MeanOf(modifiedSum);
    const float controlMean = MeanOf(controlSum);
    const bool ahead = controlMean > modifiedMean;
    if (quickVerdicts_) {
      const QuickVerdict quick =
          QuickVerdictOf(controlSum, controlSquares, controlMean, modifiedSum, modifiedSquares, modifiedMean);
      // Bitwise & on purpose: trials go either way at random, so branches on
      // these would be mispredicted half the time; && would bring them back.
      if (!(ahead & !quick.met & !quick.missed)) return ahead & quick.met;
    }
    return PassesTest(*job_, {controlSum, controlSquares}, controlMean, {modifiedSum, modifiedSquares}, modifiedMean);
  }

  // The successes among the first `lanes` trials of a block, each decided
  // as Succeeds decides it; raises the error of the first trial that
  // raises one.
  std::int32_t BlockSuccesses(const BlockSums& sums, int lanes) const;

  // The first `lanes` trials of a block as far as their quick verdicts
  // decide them: the successes among those decided, and a bit for each lane
  // left undecided.
  struct QuickBlock {
    std::int32_t successes = 0;
    std::uint32_t undecided = 0;
  };

 private:
  // A verdict read from the exact sums: clearly met, clearly missed, or
  // neither (SEDiff must decide).
  struct QuickVerdict {
    bool met;
    bool missed;
  };

  float MeanOf(std::int32_t sum) const {
    if (!meanOfSum_.empty()) return meanOfSum_[static_cast<std::size_t>(sum - lowestSum_)];
    return ToFloat(Divide(sum, job_->groupSize));
  }

  // The test decided from the exact integer sums in double precision. SEDiff
  // rounds its variances to float, so its result may differ from the exact
  // one by a few parts in 10^7 (parts in 10^6 at the extremes of
  // cancellation); only verdicts clear by a wider margin are trusted, the
  // rest go to SEDiff.
  static constexpr double Margin = 1e-3;
  QuickVerdict QuickVerdictOf(std::int32_t controlSum, std::int32_t controlSquares, float controlMean,
                              std::int32_t modifiedSum, std::int32_t modifiedSquares, float modifiedMean) const {
    const CellJob& job = *job_;
    const std::int64_t n = job.groupSize;
    // n^2 (n - 1) times the square of the standard error, exactly.
    const std::int64_t spread = n * (static_cast<std::int64_t>(controlSquares) + modifiedSquares) -
                                static_cast<std::int64_t>(controlSum) * controlSum -
                                static_cast<std::int64_t>(modifiedSum) * modifiedSum;
    const double seSquared = static_cast<double>(spread) * inverseSpreadScale_;
    double share, bound;
    if (job.test == TestKind::StandardError) {
      const double reduction = static_cast<double>(controlMean) * job.effect * job.criterion;
      // A reduction of 0 or less is never above a standard error.
      share = reduction > 0 ? reduction * reduction : -1;
      bound = seSquared;
    } else {
      const double gap = static_cast<double>(controlMean) - modifiedMean;  // positive when the test is made
      share = gap * gap;
      bound = criticalTSquared_ * seSquared;
    }
    return {share > bound * (1 + Margin), share < bound * (1 - Margin)};
  }

#ifdef QUORVEL_HAVE_X86_KERNELS
  friend QuickBlock QuickBlockAvx2(const TrialVerdicts& verdicts, const BlockSums& sums, int lanes);
#endif

  const CellJob* job_ = nullptr;
  std::int32_t lowestSum_ = 0;  // the range of sums the means are kept for
  std::vector<float> meanOfSum_;
  // Set only when SEDiff cannot raise for any trial of the job.
  bool quickVerdicts_ = false;
  double inverseSpreadScale_ = 0;  // 1 / (n^2 (n - 1))
  double criticalTSquared_ = 0;
  bool vectorBlocks_ = false;  // BlockSuccesses by QuickBlockAvx2
};

// The largest catch of the data set's slots in use, ignoring the sign.
std::int64_t LargestCatch(const THaulData& data);

}  // namespace quorvel
