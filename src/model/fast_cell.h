// SPDX-License-Identifier: GPL-3.0-or-later
// The fast way through a grid cell: every trial's first seed is known by
// jumping the generator ahead, so trials run as independent streams,
// interleaved within a core and split over the cores, and give exactly the
// serial loop's successes, error and generator position.
#pragma once

#include <cstdint>
#include <optional>

#include "model/draw_kernels.h"
#include "model/trial_cell.h"
#include "stats/random.h"

namespace quorvel {

// The cell's success count, or nothing (generator untouched) when the cell
// is one the serial loop must compute: a group of one haul, sums that could
// leave the 32-bit range while drawing, more than 200 slots in use. An error
// raised by a trial's test is raised again here, the first in trial order,
// with the generator where the serial loop leaves it.
std::optional<std::int32_t> FastCellSuccesses(const CellJob& job, Random& random);

// The same with the given kernel on the calling thread alone, so that tests
// reach every kernel; nothing also when this processor lacks the kernel.
std::optional<std::int32_t> FastCellSuccessesWith(DrawKernel kernel, const CellJob& job, Random& random);

}  // namespace quorvel
