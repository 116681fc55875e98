// SPDX-License-Identifier: GPL-3.0-or-later
// The fast way through a grid cell: every trial's first seed is known by
// jumping the generator ahead, so trials run as independent streams,
// interleaved within a core and split over the cores, and give exactly the
// serial loop's successes, error and generator position.
#pragma once

#include <cstdint>
#include <optional>

#include "model/trial_cell.h"
#include "stats/random.h"

namespace quorvel {

// The cell's success count, or nothing (generator untouched) when the cell
// is one the serial loop must compute: a group of one haul, sums that could
// leave the 32-bit range while drawing, more than 200 slots in use. An error
// raised by a trial's test is raised again here, the first in trial order,
// with the generator where the serial loop leaves it.
std::optional<std::int32_t> FastCellSuccesses(const CellJob& job, Random& random);

// The ways of drawing a block of trials: counting with 256-bit vectors in 32
// registers or in 16, or the portable lane loop.
enum class DrawKernel { Avx512, Avx2, Portable };

// The same with the given kernel on the calling thread alone, so that tests
// reach every kernel; nothing also when this processor lacks the kernel.
std::optional<std::int32_t> FastCellSuccessesWith(DrawKernel kernel, const CellJob& job, Random& random);

// The least seed whose draw below range is first or more, for 0 < first <
// range: ceil(first * 2^32 / range). The vector kernels count a draw as
// reaching a haul number by comparing its seed with this.
std::uint32_t LeastSeedReaching(std::uint32_t first, std::uint32_t range);

}  // namespace quorvel
