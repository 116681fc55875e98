// SPDX-License-Identifier: GPL-3.0-or-later
// The draw kernels of the fast cell. A kernel draws one block of Lanes
// trials at once, each lane one trial with its own first seed: the modified
// group's draws, then the control group's, and leaves each lane's sums of
// catches and of squares. A draw's catch is a step function of the haul
// number (slots hold few distinct catches in ascending order), so a
// counting kernel only counts, per step, the draws at or above it, and the
// sums follow from the counts once the trial's draws are done.
#pragma once

#include <array>
#include <cstdint>

#include "model/haul_data.h"

#if defined(__x86_64__) || defined(__i386__)
#define QUORVEL_HAVE_X86_KERNELS 1
#endif

namespace quorvel {

// The ways of drawing a block of trials: counting with 256-bit vectors in
// the 32 registers AVX-512VL gives them or in AVX2's 16, or the portable
// lane loop.
enum class DrawKernel { Avx512VL, Avx2, Portable };

inline constexpr int Lanes = 16;
// Steps beyond this many go through the portable kernel, whose cost does
// not grow with the number of distinct catches.
inline constexpr int MaxCountedSteps = 16;

// The catch of the haul drawn as r (0-based): base plus the delta of every
// step whose first haul number is at or below r; beyond the hauls with a
// catch it is 0. Squares follow the same steps.
struct CatchSteps {
  std::int32_t baseCatch = 0;
  std::int32_t baseSquare = 0;
  int count = 0;
  std::array<std::uint32_t, MaxCatchHauls + 1> first{};
  std::array<std::int32_t, MaxCatchHauls + 1> catchDelta{};
  std::array<std::int32_t, MaxCatchHauls + 1> squareDelta{};
  // Catch and square by haul number, clamped: entry catchHauls is the 0 of
  // every haul without catch.
  std::array<std::int32_t, MaxCatchHauls + 2> catchOf{};
  std::array<std::int32_t, MaxCatchHauls + 2> squareOf{};
  std::uint32_t catchHauls = 0;
};

struct GroupDraws {
  std::uint32_t range = 0;
  std::int32_t draws = 0;
  int steps = 0;  // steps whose first haul number lies below the range
  // Per step (the first MaxCountedSteps), the least seed whose draw reaches
  // the step's first haul.
  std::array<std::uint32_t, MaxCountedSteps> lowestSeed{};
};

// What every trial of a cell draws.
struct TrialDraws {
  CatchSteps steps;
  GroupDraws modified;
  GroupDraws control;
};

// Per lane, the sums of a block's trials. They wrap like unsigned numbers;
// the fast path keeps the true sums within 32 bits, so the wrapped ones are
// the true ones.
struct BlockSums {
  std::array<std::int32_t, Lanes> modifiedSum, modifiedSquares, controlSum, controlSquares;
};

using LaneSeeds = std::array<std::uint32_t, Lanes>;
// Draws a block from each lane's seed and leaves each lane's last seed.
using BlockKernel = void (*)(const TrialDraws& draws, LaneSeeds& seeds, BlockSums& sums);

struct ChosenKernel {
  BlockKernel run = nullptr;
  DrawKernel kind = DrawKernel::Portable;
};

// The widest kernel, up to the one asked for, that this processor has and
// that counts this many steps; the portable kernel when no other fits.
ChosenKernel ChooseKernel(const TrialDraws& draws, DrawKernel wanted);

// The least seed whose draw below range is first or more, for 0 < first <
// range: ceil(first * 2^32 / range). The counting kernels count a draw as
// reaching a haul number by comparing its seed with this.
std::uint32_t LeastSeedReaching(std::uint32_t first, std::uint32_t range);

#ifdef QUORVEL_HAVE_X86_KERNELS
// The x86 counting kernel for the choice, or none when the processor lacks
// it or the draws have more than MaxCountedSteps steps.
ChosenKernel X86CountingKernel(const TrialDraws& draws, DrawKernel wanted);
#endif

}  // namespace quorvel
