// SPDX-License-Identifier: GPL-3.0-or-later
// The quick verdicts of a block of trials, four lanes to a vector of
// doubles: the same roundings, in the same order, as QuickVerdictOf makes
// them one trial at a time. The exact integer sums are exact in doubles
// too, since quick verdicts are made only when no sum passes
// LargestSquarableSum.
#include "model/trial_verdict.h"

#ifdef QUORVEL_HAVE_X86_KERNELS

#include <immintrin.h>

namespace quorvel {

// Decides each lane as Succeeds would from its quick verdict alone, four trials per pass over the
// whole block. Lanes at or beyond `lanes` are computed too, but the mask at the end drops them.
// The means come straight from meanOfSum_, without MeanOf's division fallback, so that table must
// be filled.
[[gnu::target("avx2,popcnt")]] TrialVerdicts::QuickBlock QuickBlockAvx2(const TrialVerdicts& verdicts,
                                                                  const BlockSums& sums, int lanes) {
  const CellJob& job = *verdicts.job_;
  const float* meanOf = verdicts.meanOfSum_.data();
  const __m128i lowest = _mm_set1_epi32(verdicts.lowestSum_);
  const __m256d n = _mm256_set1_pd(static_cast<double>(job.groupSize));
  const __m256d scale = _mm256_set1_pd(verdicts.inverseSpreadScale_);
  const __m256d effect = _mm256_set1_pd(static_cast<double>(job.effect));
  const __m256d criterion = _mm256_set1_pd(static_cast<double>(job.criterion));
  const __m256d tSquared = _mm256_set1_pd(verdicts.criticalTSquared_);
  const __m256d above = _mm256_set1_pd(1 + TrialVerdicts::Margin);
  const __m256d below = _mm256_set1_pd(1 - TrialVerdicts::Margin);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d none = _mm256_set1_pd(-1);
  const bool standardError = job.test == TestKind::StandardError;

  std::uint32_t decided = 0, succeeded = 0;
  for (int first = 0; first < Lanes; first += 4) {
    const __m128i controlSum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sums.controlSum[first]));
    const __m128i modifiedSum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sums.modifiedSum[first]));
    const __m128i controlSquares = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sums.controlSquares[first]));
    const __m128i modifiedSquares = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sums.modifiedSquares[first]));
    // Scale 4 is the byte size of a float, so each lane reads meanOfSum_[sum - lowestSum_], the
    // same rounded mean MeanOf returns.
    const __m128 controlMean = _mm_i32gather_ps(meanOf, _mm_sub_epi32(controlSum, lowest), 4);
    const __m128 modifiedMean = _mm_i32gather_ps(meanOf, _mm_sub_epi32(modifiedSum, lowest), 4);
    // Four bits, one per lane: bit k is set when lane first + k has a control mean strictly above
    // the modified one, compared in float as the scalar path compares them.
    const auto ahead = static_cast<std::uint32_t>(_mm_movemask_ps(_mm_cmpgt_ps(controlMean, modifiedMean)));

    // n^2 (n - 1) times the square of the standard error.
    const __m256d c = _mm256_cvtepi32_pd(controlSum), m = _mm256_cvtepi32_pd(modifiedSum);
    // Each int32 converts to a double exactly, and the products stay exact under the sums' limit,
    // so this spread equals the scalar's int64 one.
    const __m256d squares = _mm256_add_pd(_mm256_cvtepi32_pd(controlSquares), _mm256_cvtepi32_pd(modifiedSquares));
    const __m256d spread =
        _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(n, squares), _mm256_mul_pd(c, c)), _mm256_mul_pd(m, m));
    const __m256d seSquared = _mm256_mul_pd(spread, scale);
    const __m256d cm = _mm256_cvtps_pd(controlMean);
    __m256d share, bound;
    if (standardError) {
      // Same left-to-right product as the scalar path, on the mean widened exactly from float.
      const __m256d reduction = _mm256_mul_pd(_mm256_mul_pd(cm, effect), criterion);
      // _CMP_GT_OQ is false for NaN as well as for 0 or less, so those lanes take -1 just as the
      // scalar ternary gives them.
      share = _mm256_blendv_pd(none, _mm256_mul_pd(reduction, reduction), _mm256_cmp_pd(reduction, zero, _CMP_GT_OQ));
      bound = seSquared;
    } else {
      const __m256d gap = _mm256_sub_pd(cm, _mm256_cvtps_pd(modifiedMean));
      share = _mm256_mul_pd(gap, gap);
      bound = _mm256_mul_pd(tSquared, seSquared);
    }
    const auto met =
        static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_cmp_pd(share, _mm256_mul_pd(bound, above), _CMP_GT_OQ)));
    const auto missed =
        static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_cmp_pd(share, _mm256_mul_pd(bound, below), _CMP_LT_OQ)));
    // A lane is undecided only when it is ahead and clears neither margin; every other lane is
    // decided, and a lane not ahead is decided as a failure. The & 0xF keeps the complement's
    // upper bits from marking later lanes once shifted. Example: ahead 1011, met 0001, missed 0010
    // give decided 0111 and succeeded 0001.
    decided |= (~(ahead & ~met & ~missed) & 0xFu) << first;
    succeeded |= (ahead & met) << first;
  }
  // The first `lanes` bits, e.g. lanes 5 gives 0b11111. Successes count only decided lanes within
  // the block, and the undecided ones in it are returned as bits.
  const std::uint32_t inBlock = (1u << lanes) - 1;
  return {__builtin_popcount(decided & succeeded & inBlock), ~decided & inBlock};
}

}  // namespace quorvel

#endif
