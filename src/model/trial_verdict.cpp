// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/trial_verdict.h"

#include <algorithm>
#include <cstdlib>

#include "stats/checked_arithmetic.h"
#include "stats/sample_stats.h"

namespace quorvel {

// Means are kept per possible sum when few sums are possible and the cell
// looks up more means (two a trial) than the table holds, each the serial
// loop's own rounding of sum / n: a cell of few trials, such as a point of
// a sensitivity map, divides each mean as it needs it instead. Quick
// verdicts are allowed when no sum can make SEDiff raise.
TrialVerdicts::TrialVerdicts(const CellJob& job, std::int64_t largestCatch, std::int64_t trialsJudged,
                             [[maybe_unused]] DrawKernel kernel)
    : job_(&job) {
  constexpr std::int64_t MostKeptMeans = 1 << 16;
  const std::int64_t reach = largestCatch * std::max(job.groupSize, job.modifiedDraws);
  const double n = job.groupSize;
  // SEDiff squares the sums: beyond LargestSquarableSum it raises, and must be called.
  quickVerdicts_ = reach <= LargestSquarableSum;
  inverseSpreadScale_ = 1.0 / (n * n * (n - 1));
  if (job.test == TestKind::LowerLimit) {
    const double t = LowerLimitT(job.groupSize);
    criticalTSquared_ = t * t;
  }
  const std::int64_t lookups = 2 * trialsJudged;
  if (2 * reach + 1 > std::min(MostKeptMeans, lookups)) return;
  lowestSum_ = static_cast<std::int32_t>(-reach);
  meanOfSum_.resize(static_cast<std::size_t>(2 * reach + 1));
  for (std::int64_t sum = -reach; sum <= reach; ++sum) {
    meanOfSum_[static_cast<std::size_t>(sum + reach)] = ToFloat(Divide(static_cast<long double>(sum), job.groupSize));
  }
#ifdef QUORVEL_HAVE_X86_KERNELS
  vectorBlocks_ = quickVerdicts_ && kernel != DrawKernel::Portable && __builtin_cpu_supports("avx2");
#endif
}

std::int32_t TrialVerdicts::BlockSuccesses(const BlockSums& sums, int lanes) const {
  std::int32_t successes = 0;
  auto succeeds = [&](int lane) {
    return Succeeds(sums.controlSum[lane], sums.controlSquares[lane], sums.modifiedSum[lane],
                    sums.modifiedSquares[lane]);
  };
#ifdef QUORVEL_HAVE_X86_KERNELS
  if (vectorBlocks_) {
    const QuickBlock quick = QuickBlockAvx2(*this, sums, lanes);
    successes = quick.successes;
    // The rest, lane by lane: only these can raise, in trial order.
    for (std::uint32_t rest = quick.undecided; rest != 0; rest &= rest - 1) {
      successes += succeeds(__builtin_ctz(rest)) ? 1 : 0;
    }
    return successes;
  }
#endif
  for (int lane = 0; lane < lanes; ++lane) successes += succeeds(lane) ? 1 : 0;
  return successes;
}

std::int64_t LargestCatch(const THaulData& data) {
  std::int64_t largest = 0;
  for (std::int32_t slot = 1; slot <= data.CatchHaulCount && slot <= MaxCatchHauls; ++slot) {
    largest = std::max<std::int64_t>(largest, std::abs(static_cast<std::int64_t>(data.HaulCatches[slot])));
  }
  return largest;
}

}  // namespace quorvel
