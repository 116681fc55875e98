// SPDX-License-Identifier: GPL-3.0-or-later
// The counting kernels for x86 processors: one body of 256-bit vector code,
// compiled into a function for AVX2 and into one for AVX-512VL, where the
// same instructions reach 32 registers and no counter is spilled to memory.
// Each is chosen at run time only when the processor has its instructions.
#include "model/draw_kernels.h"

#ifdef QUORVEL_HAVE_X86_KERNELS

#include <immintrin.h>

#include <cassert>
#include <utility>

#include "stats/random.h"

namespace quorvel {

namespace {

// A draw below range is at or above first exactly when the seed it comes
// from is at or above ceil(first * 2^32 / range), so the counting kernel
// compares seeds and never forms the draw itself. Seeds are kept with their
// top bit flipped, which the step seed * M + 1 carries along unchanged (M is
// odd), so that a signed comparison orders them as unsigned numbers.
constexpr std::uint32_t TopBit = 0x80000000u;

// A group's sums from its counts per step and lane (wrapping, as BlockSums
// says).
[[gnu::target("avx2")]] void SumsFromCounts(const CatchSteps& steps, std::int32_t draws, int stepCount,
                                            const std::uint32_t (*counts)[Lanes], std::int32_t* sum,
                                            std::int32_t* squares) {
  const auto wrapped = [](std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); };
  for (int half = 0; half < Lanes; half += 8) {
    __m256i total = _mm256_set1_epi32(wrapped(static_cast<std::int64_t>(draws) * steps.baseCatch));
    __m256i totalSquares = _mm256_set1_epi32(wrapped(static_cast<std::int64_t>(draws) * steps.baseSquare));
    for (int j = 0; j < stepCount; ++j) {
      const __m256i count = _mm256_load_si256(reinterpret_cast<const __m256i*>(counts[j] + half));
      total = _mm256_add_epi32(total, _mm256_mullo_epi32(count, _mm256_set1_epi32(steps.catchDelta[j])));
      totalSquares =
          _mm256_add_epi32(totalSquares, _mm256_mullo_epi32(count, _mm256_set1_epi32(steps.squareDelta[j])));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sum + half), total);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(squares + half), totalSquares);
  }
}

// The one body of the counting kernel, for a group whose range holds Steps
// steps. It is inlined into each kernel below and compiled there for that
// kernel's instructions: AVX2 is the least it needs.
template <int Steps>
[[gnu::always_inline, gnu::target("avx2")]] inline void CountGroup(const CatchSteps& steps, const GroupDraws& group,
                                                                   LaneSeeds& seeds, std::int32_t* sum,
                                                                   std::int32_t* squares) {
  constexpr int Kept = Steps > 0 ? Steps : 1;
  alignas(32) std::uint32_t counts[Kept][Lanes];
  const __m256i multiplier = _mm256_set1_epi32(static_cast<int>(Random::Multiplier));
  const __m256i increment = _mm256_set1_epi32(static_cast<int>(Random::Increment));
  const __m256i topBit = _mm256_set1_epi32(static_cast<int>(TopBit));
  __m256i below[Kept];
  __m256i countLow[Kept], countHigh[Kept];
#pragma GCC unroll 16
  for (int j = 0; j < Steps; ++j) {
    below[j] = _mm256_set1_epi32(static_cast<int>((group.lowestSeed[j] - 1) ^ TopBit));
    countLow[j] = countHigh[j] = _mm256_setzero_si256();
  }
  __m256i low = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data())), topBit);
  __m256i high = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(seeds.data() + 8)), topBit);
  for (std::int32_t draw = 0; draw < group.draws; ++draw) {
    low = _mm256_add_epi32(_mm256_mullo_epi32(low, multiplier), increment);
    high = _mm256_add_epi32(_mm256_mullo_epi32(high, multiplier), increment);
    // A true comparison is -1: subtracting it counts the draw.
#pragma GCC unroll 16
    for (int j = 0; j < Steps; ++j) {
      countLow[j] = _mm256_sub_epi32(countLow[j], _mm256_cmpgt_epi32(low, below[j]));
      countHigh[j] = _mm256_sub_epi32(countHigh[j], _mm256_cmpgt_epi32(high, below[j]));
    }
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data()), _mm256_xor_si256(low, topBit));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(seeds.data() + 8), _mm256_xor_si256(high, topBit));
#pragma GCC unroll 16
  for (int j = 0; j < Steps; ++j) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts[j]), countLow[j]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(counts[j] + 8), countHigh[j]);
  }
  SumsFromCounts(steps, group.draws, Steps, counts, sum, squares);
}

template <int Steps>
[[gnu::target("avx2")]] void CountGroupAvx2(const CatchSteps& steps, const GroupDraws& group, LaneSeeds& seeds,
                                            std::int32_t* sum, std::int32_t* squares) {
  CountGroup<Steps>(steps, group, seeds, sum, squares);
}

template <int Steps>
[[gnu::target("avx2,avx512f,avx512vl")]] void CountGroupAvx512VL(const CatchSteps& steps, const GroupDraws& group,
                                                                  LaneSeeds& seeds, std::int32_t* sum,
                                                                  std::int32_t* squares) {
  CountGroup<Steps>(steps, group, seeds, sum, squares);
}

using CountFunction = void (*)(const CatchSteps&, const GroupDraws&, LaneSeeds&, std::int32_t*, std::int32_t*);
using CountFunctions = std::array<CountFunction, MaxCountedSteps + 1>;

// Each kernel's functions, indexed by the number of steps a group counts.
template <std::size_t... Steps>
constexpr CountFunctions Avx2CountFunctions(std::index_sequence<Steps...>) {
  return {&CountGroupAvx2<static_cast<int>(Steps)>...};
}
template <std::size_t... Steps>
constexpr CountFunctions Avx512VLCountFunctions(std::index_sequence<Steps...>) {
  return {&CountGroupAvx512VL<static_cast<int>(Steps)>...};
}
constexpr CountFunctions CountGroupsAvx2 = Avx2CountFunctions(std::make_index_sequence<MaxCountedSteps + 1>());
constexpr CountFunctions CountGroupsAvx512VL =
    Avx512VLCountFunctions(std::make_index_sequence<MaxCountedSteps + 1>());

template <const CountFunctions& CountGroupWith>
void CountingKernel(const TrialDraws& draws, LaneSeeds& seeds, BlockSums& sums) {
  assert(draws.modified.steps <= MaxCountedSteps && draws.control.steps <= MaxCountedSteps);
  CountGroupWith[draws.modified.steps](draws.steps, draws.modified, seeds, sums.modifiedSum.data(),
                                       sums.modifiedSquares.data());
  CountGroupWith[draws.control.steps](draws.steps, draws.control, seeds, sums.controlSum.data(),
                                      sums.controlSquares.data());
}

}  // namespace

ChosenKernel X86CountingKernel(const TrialDraws& draws, DrawKernel wanted) {
  if (draws.modified.steps > MaxCountedSteps || draws.control.steps > MaxCountedSteps) return {};
  if (wanted == DrawKernel::Avx512VL && __builtin_cpu_supports("avx512vl")) {
    return {&CountingKernel<CountGroupsAvx512VL>, DrawKernel::Avx512VL};
  }
  if (wanted != DrawKernel::Portable && __builtin_cpu_supports("avx2")) {
    return {&CountingKernel<CountGroupsAvx2>, DrawKernel::Avx2};
  }
  return {};
}

}  // namespace quorvel

#endif
