// SPDX-License-Identifier: GPL-3.0-or-later
// The portable draw kernel and the choice of kernel.
#include "model/draw_kernels.h"

#include <algorithm>
#include <cassert>

#include "stats/random.h"

namespace quorvel {

namespace {

// Each lane looks its catch up in the clamped tables.
void DrawGroupTable(const CatchSteps& steps, const GroupDraws& group, LaneSeeds& seeds,
                    std::array<std::int32_t, Lanes>& sum, std::array<std::int32_t, Lanes>& squares) {
  // The seeds are copied into local arrays and written back only after all of the group's draws.
  // The control group then starts from the seeds the modified group leaves.
  std::uint32_t s[Lanes];
  std::int32_t total[Lanes] = {}, totalSquares[Lanes] = {};
  for (int lane = 0; lane < Lanes; ++lane) s[lane] = seeds[lane];
  const std::uint64_t range = group.range;
  for (std::int32_t draw = 0; draw < group.draws; ++draw) {
    for (int lane = 0; lane < Lanes; ++lane) {
      s[lane] = s[lane] * Random::Multiplier + Random::Increment;
      // The top 32 bits of range * seed give a haul in [0, range). For example, range 62 and seed
      // 2^31 give haul 31.
      const std::uint32_t haul = static_cast<std::uint32_t>((range * s[lane]) >> 32);
      // Every haul at or beyond catchHauls reads slot catchHauls, whose entry is 0. This lets a
      // range wider than the catch hauls go through without a branch.
      const std::uint32_t slot = std::min(haul, steps.catchHauls);
      total[lane] += steps.catchOf[slot];
      totalSquares[lane] += steps.squareOf[slot];
    }
  }
  for (int lane = 0; lane < Lanes; ++lane) {
    seeds[lane] = s[lane];
    sum[lane] = total[lane];
    squares[lane] = totalSquares[lane];
  }
}

void TableKernel(const TrialDraws& draws, LaneSeeds& seeds, BlockSums& sums) {
  // The modified group draws first, and the control group continues from the seeds it leaves.
  DrawGroupTable(draws.steps, draws.modified, seeds, sums.modifiedSum, sums.modifiedSquares);
  DrawGroupTable(draws.steps, draws.control, seeds, sums.controlSum, sums.controlSquares);
}

}  // namespace

ChosenKernel ChooseKernel([[maybe_unused]] const TrialDraws& draws, [[maybe_unused]] DrawKernel wanted) {
#ifdef QUORVEL_HAVE_X86_KERNELS
  // A null run means the processor lacks the kernel or there are too many steps, so the portable
  // kernel is used.
  if (const ChosenKernel counting = X86CountingKernel(draws, wanted); counting.run != nullptr) return counting;
#endif
  return {&TableKernel, DrawKernel::Portable};
}

std::uint32_t LeastSeedReaching(std::uint32_t first, std::uint32_t range) {
  assert(0 < first && first < range);
  // first < range, so the quotient stays below 2^32.
  const std::uint64_t scaled = static_cast<std::uint64_t>(first) << 32;
  // Adding range - 1 before dividing rounds up. For example, first 1 and range 3 give ceil(2^32 /
  // 3) = 1431655766.
  return static_cast<std::uint32_t>((scaled + range - 1) / range);
}

}  // namespace quorvel
