// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/random_jump.h"

namespace quorvel {

AffineStep Then(const AffineStep& first, const AffineStep& second) {
  // second(first(s)) = m2 * (m1 * s + c1) + c2
  return {second.multiplier * first.multiplier, second.multiplier * first.increment + second.increment};
}

AffineStep JumpStep(std::uint64_t k) {
  AffineStep result;
  AffineStep power{Random::Multiplier, Random::Increment};
  // Affine steps of one generator commute, so the bits of k combine in any order.
  while (k != 0) {
    if (k & 1u) result = Then(result, power);
    power = Then(power, power);
    k >>= 1;
  }
  return result;
}

void JumpAhead(Random& random, std::uint64_t k) { random.SetSeed(JumpStep(k).Apply(random.Seed())); }

}  // namespace quorvel
