// SPDX-License-Identifier: GPL-3.0-or-later
// Jumping the uniform generator ahead: k steps of seed := seed * M + C
// (mod 2^32) compose into one affine step seed := A_k * seed + C_k, found
// in O(log k) by squaring. With it a trial's first seed is known without
// drawing the trials before it, so trials can be computed independently.
#pragma once

#include <cstdint>

#include "stats/random.h"

namespace quorvel {

// seed := multiplier * seed + increment, modulo 2^32.
struct AffineStep {
  std::uint32_t multiplier = 1;
  std::uint32_t increment = 0;

  std::uint32_t Apply(std::uint32_t seed) const { return multiplier * seed + increment; }
};

// The step that applies `first` and then `second`.
AffineStep Then(const AffineStep& first, const AffineStep& second);

// The generator's own step taken k times: JumpStep(0) leaves the seed alone,
// JumpStep(1) is one draw, JumpStep(2^32) is the identity again.
AffineStep JumpStep(std::uint64_t k);

// Moves the generator as k draws would, without drawing.
void JumpAhead(Random& random, std::uint64_t k);

}  // namespace quorvel
