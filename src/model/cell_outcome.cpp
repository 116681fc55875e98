// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cell_outcome.h"

#include "stats/checked_arithmetic.h"

namespace quorvel {

long double CellPercent(std::int32_t successes, std::int32_t trials) {
  // The product comes before the division, so 1 of 3 gives 100 / 3, about 33.33.
  return Divide(CheckedMul(successes, 100), trials);
}

}  // namespace quorvel
