// SPDX-License-Identifier: GPL-3.0-or-later
// The kernels of the shared cell (shared_cells.h). One counts a group's
// draws of a block of Lanes trials by haul number, each lane one trial from
// its own seed; the other turns those counts into one data set's sums of
// catches and of squares in every lane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/draw_kernels.h"

namespace quorvel {

// A block's group draws below range, from each lane's seed (left at the
// last draw's): row r of `rows` (last + 1 rows of Lanes counts) counts, per
// lane, the draws of haul number r, for every r below last. Row last is
// left to the kernel.
using HaulCountKernel = void (*)(std::uint32_t range, std::int32_t draws, std::uint32_t last, LaneSeeds& seeds,
                                 std::uint32_t* rows);

// Where a data set's catch changes: a group's sum of catches is the sum of
// catchWeight times its draws below `below` over the data set's steps, and
// the same for the squares. Sums wrap like unsigned numbers on the way;
// only the totals are sure to fit.
struct SumStep {
  std::uint32_t below;
  std::uint32_t catchWeight;
  std::uint32_t squareWeight;
};

// The data set's sums per lane, from rows of counts below (row x: the
// draws whose haul number is below x) of both groups.
using LaneSumsKernel = void (*)(const SumStep* steps, std::size_t stepCount, const std::uint32_t* modifiedBelow,
                                const std::uint32_t* controlBelow, BlockSums& sums);

struct SharedCellKernels {
  HaulCountKernel countDraws = nullptr;
  LaneSumsKernel laneSums = nullptr;
  DrawKernel kind = DrawKernel::Portable;
};

// The widest kernels, up to the ones asked for, that this processor has:
// AVX2 for either vector choice, else the portable ones.
SharedCellKernels ChooseSharedCellKernels(DrawKernel wanted);

#ifdef QUORVEL_HAVE_X86_KERNELS
// The AVX2 kernels, or none when the processor lacks AVX2.
SharedCellKernels Avx2SharedCellKernels();
#endif

}  // namespace quorvel
