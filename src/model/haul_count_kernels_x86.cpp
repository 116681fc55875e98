// SPDX-License-Identifier: GPL-3.0-or-later
// The AVX2 kernels of the shared cell. Counting draws by haul number is a
// scatter, which vectors cannot do; so the vectors draw, find each draw's
// haul number and keep only the draws below the last counted haul number,
// packed together, and plain increments count those. With a data set of a
// few dozen hauls with catches most draws fall beyond them and cost no
// increment.
#include "model/haul_count_kernels.h"

#ifdef QUORVEL_HAVE_X86_KERNELS

#include <immintrin.h>

#include <algorithm>
#include <array>

#include "stats/random.h"

namespace quorvel {

namespace {

// For each mask of 8 lanes, the lanes it holds, first to last: the
// permutation that packs them to the front.
struct PackTable {
  alignas(32) std::array<std::array<std::uint32_t, 8>, 256> lanes{};
  constexpr PackTable() {
    for (unsigned mask = 0; mask < 256; ++mask) {
      unsigned packed = 0;
      for (unsigned lane = 0; lane < 8; ++lane) {
        if (mask >> lane & 1u) lanes[mask][packed++] = lane;
      }
    }
  }
};
constexpr PackTable Pack;

// Draws per chunk: the packed row indices of a chunk fit a small buffer.
constexpr int ChunkDraws = 64;

// One draw in 8 lanes: appends the row index (haul number * Lanes + lane)
// of each draw below last to `packed`.
[[gnu::always_inline, gnu::target("avx2,popcnt")]] inline void DrawEight(__m256i& seeds, __m256i lanes, __m256i range,
                                                                  __m256i lastFlipped, std::uint32_t* packed,
                                                                  unsigned& count) {
  const __m256i topBit = _mm256_set1_epi32(static_cast<int>(0x80000000u));
  seeds = _mm256_add_epi32(_mm256_mullo_epi32(seeds, _mm256_set1_epi32(static_cast<int>(Random::Multiplier))),
                           _mm256_set1_epi32(static_cast<int>(Random::Increment)));
  // The high 32 bits of range * seed: even lanes, then odd lanes, merged.
  const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(seeds, range), 32);
  const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(seeds, 32), range);
  const __m256i haul = _mm256_blend_epi32(even, odd, 0xAA);
  // haul < last, unsigned, as a signed comparison with both top bits flipped.
  const __m256i below = _mm256_cmpgt_epi32(lastFlipped, _mm256_xor_si256(haul, topBit));
  const auto mask = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(below)));
  const __m256i rows = _mm256_add_epi32(_mm256_slli_epi32(haul, 4), lanes);
  const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(Pack.lanes[mask].data()));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(packed + count), _mm256_permutevar8x32_epi32(rows, order));
  count += static_cast<unsigned>(__builtin_popcount(mask));
}

static_assert(Lanes == 16, "two vectors of 8 lanes");

[[gnu::target("avx2,popcnt")]] void CountDrawsAvx2(std::uint32_t range, std::int32_t draws, std::uint32_t last,
                                           LaneSeeds& seeds, std::uint32_t* rows) {
  std::fill(rows, rows + static_cast<std::size_t>(last + 1) * Lanes, 0u);
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data()));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data() + 8));
  const __m256i rangeVector = _mm256_set1_epi32(static_cast<int>(range));
  const __m256i lastFlipped = _mm256_set1_epi32(static_cast<int>(last ^ 0x80000000u));
  const __m256i lowLanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i highLanes = _mm256_setr_epi32(8, 9, 10, 11, 12, 13, 14, 15);
  // Each store writes 8 indices, of which only the packed ones count.
  alignas(32) std::uint32_t packed[ChunkDraws * Lanes + 8];
  for (std::int32_t done = 0; done < draws;) {
    const std::int32_t chunk = std::min(ChunkDraws, draws - done);
    unsigned count = 0;
    for (std::int32_t draw = 0; draw < chunk; ++draw) {
      DrawEight(low, lowLanes, rangeVector, lastFlipped, packed, count);
      DrawEight(high, highLanes, rangeVector, lastFlipped, packed, count);
    }
    for (unsigned i = 0; i < count; ++i) ++rows[packed[i]];
    done += chunk;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data()), low);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data() + 8), high);
}

[[gnu::target("avx2,popcnt")]] void LaneSumsAvx2(const SumStep* steps, std::size_t stepCount,
                                         const std::uint32_t* modifiedBelow, const std::uint32_t* controlBelow,
                                         BlockSums& sums) {
  __m256i total[8];
  for (__m256i& t : total) t = _mm256_setzero_si256();
  for (std::size_t i = 0; i < stepCount; ++i) {
    const SumStep& step = steps[i];
    const __m256i catchWeight = _mm256_set1_epi32(static_cast<int>(step.catchWeight));
    const __m256i squareWeight = _mm256_set1_epi32(static_cast<int>(step.squareWeight));
    const std::uint32_t* modified = modifiedBelow + static_cast<std::size_t>(step.below) * Lanes;
    const std::uint32_t* control = controlBelow + static_cast<std::size_t>(step.below) * Lanes;
    for (int half = 0; half < 2; ++half) {
      const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(modified + 8 * half));
      const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(control + 8 * half));
      total[0 + half] = _mm256_add_epi32(total[0 + half], _mm256_mullo_epi32(m, catchWeight));
      total[2 + half] = _mm256_add_epi32(total[2 + half], _mm256_mullo_epi32(m, squareWeight));
      total[4 + half] = _mm256_add_epi32(total[4 + half], _mm256_mullo_epi32(c, catchWeight));
      total[6 + half] = _mm256_add_epi32(total[6 + half], _mm256_mullo_epi32(c, squareWeight));
    }
  }
  std::int32_t* out[4] = {sums.modifiedSum.data(), sums.modifiedSquares.data(), sums.controlSum.data(),
                          sums.controlSquares.data()};
  for (int sum = 0; sum < 4; ++sum) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out[sum]), total[2 * sum]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out[sum] + 8), total[2 * sum + 1]);
  }
}

}  // namespace

SharedCellKernels Avx2SharedCellKernels() {
  if (!__builtin_cpu_supports("avx2")) return {};
  return {&CountDrawsAvx2, &LaneSumsAvx2, DrawKernel::Avx2};
}

}  // namespace quorvel

#endif
