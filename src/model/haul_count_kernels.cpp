// SPDX-License-Identifier: GPL-3.0-or-later
// The portable kernels of the shared cell and the choice of kernels.
#include "model/haul_count_kernels.h"

#include <algorithm>

#include "stats/random.h"

namespace quorvel {

namespace {

// Every draw at or beyond last goes to row last, which nobody reads.
void CountDrawsPortable(std::uint32_t range, std::int32_t draws, std::uint32_t last, LaneSeeds& seeds,
                        std::uint32_t* rows) {
  // All last + 1 rows are cleared, the catch-all row included, so counts from an earlier block do
  // not carry over.
  std::fill(rows, rows + static_cast<std::size_t>(last + 1) * Lanes, 0u);
  std::uint32_t s[Lanes];
  // Seeds are worked on in a local copy and written back at the end, so each lane's seed moves on
  // by exactly `draws` steps.
  for (int lane = 0; lane < Lanes; ++lane) s[lane] = seeds[lane];
  for (std::int32_t draw = 0; draw < draws; ++draw) {
    for (int lane = 0; lane < Lanes; ++lane) {
      // A linear congruential step modulo 2^32 through unsigned wrap-around, the same step the
      // vector kernel takes in each lane.
      s[lane] = s[lane] * Random::Multiplier + Random::Increment;
      // The high 32 bits of range times the seed map it onto 0 to range - 1 without division: with
      // range 100, a seed of 2^31 gives haul 50.
      const auto haul = static_cast<std::uint32_t>((static_cast<std::uint64_t>(range) * s[lane]) >> 32);
      // Draws at or past last are clamped into row last, so rows needs only last + 1 rows whatever
      // the range.
      ++rows[static_cast<std::size_t>(std::min(haul, last)) * Lanes + lane];
    }
  }
  for (int lane = 0; lane < Lanes; ++lane) seeds[lane] = s[lane];
}

void LaneSumsPortable(const SumStep* steps, std::size_t stepCount, const std::uint32_t* modifiedBelow,
                      const std::uint32_t* controlBelow, BlockSums& sums) {
  // Added in unsigned so that a wrap on the way is defined; only the totals are expected to fit.
  std::uint32_t modifiedSum[Lanes] = {}, modifiedSquares[Lanes] = {};
  std::uint32_t controlSum[Lanes] = {}, controlSquares[Lanes] = {};
  for (std::size_t i = 0; i < stepCount; ++i) {
    const SumStep& step = steps[i];
    // Each step reads the row of counts below its `below` value, Lanes counts to a row.
    const std::uint32_t* modified = modifiedBelow + static_cast<std::size_t>(step.below) * Lanes;
    const std::uint32_t* control = controlBelow + static_cast<std::size_t>(step.below) * Lanes;
    for (int lane = 0; lane < Lanes; ++lane) {
      modifiedSum[lane] += step.catchWeight * modified[lane];
      modifiedSquares[lane] += step.squareWeight * modified[lane];
      controlSum[lane] += step.catchWeight * control[lane];
      controlSquares[lane] += step.squareWeight * control[lane];
    }
  }
  for (int lane = 0; lane < Lanes; ++lane) {
    // The unsigned totals are turned back into signed sums, as the AVX2 kernel stores its 32-bit
    // lanes.
    sums.modifiedSum[lane] = static_cast<std::int32_t>(modifiedSum[lane]);
    sums.modifiedSquares[lane] = static_cast<std::int32_t>(modifiedSquares[lane]);
    sums.controlSum[lane] = static_cast<std::int32_t>(controlSum[lane]);
    sums.controlSquares[lane] = static_cast<std::int32_t>(controlSquares[lane]);
  }
}

}  // namespace

SharedCellKernels ChooseSharedCellKernels([[maybe_unused]] DrawKernel wanted) {
#ifdef QUORVEL_HAVE_X86_KERNELS
  // Any choice other than Portable tries AVX2; without AVX2 the vector kernels come back null and
  // the portable pair is used.
  if (wanted != DrawKernel::Portable) {
    if (const SharedCellKernels vector = Avx2SharedCellKernels(); vector.countDraws != nullptr) return vector;
  }
#endif
  // Also the only path when the x86 kernels are not built, which is why `wanted` may go unused.
  return {&CountDrawsPortable, &LaneSumsPortable, DrawKernel::Portable};
}

}  // namespace quorvel
