// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>

#include "stats/random_jump.h"

namespace quorvel {
namespace {

// JumpStep takes no bound, so matching it requires the seed to advance one step per Below call,
// whatever the bound.
std::uint32_t SeedAfterDraws(std::uint32_t seed, std::uint64_t draws) {
  Random random;
  random.SetSeed(seed);
  for (std::uint64_t i = 0; i < draws; ++i) random.Below(7);
  return random.Seed();
}

// JumpStep(k) maps a seed straight to where k single draws take it, for distances from 0 up past
// 2^16 and for seeds at both ends of the range.
TEST(RandomJump, LandsWhereDrawingOneByOneLands) {
  const std::uint32_t seeds[] = {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 2463534242u};
  const std::uint64_t distances[] = {0, 1, 2, 3, 5, 64, 1000, 65535, 65536, 1234567};
  for (std::uint32_t seed : seeds) {
    for (std::uint64_t k : distances) {
      EXPECT_EQ(JumpStep(k).Apply(seed), SeedAfterDraws(seed, k)) << "seed " << seed << ", " << k << " draws";
    }
  }
}

TEST(RandomJump, MovesTheGeneratorAndItsDrawsFollow) {
  Random jumped, drawn;
  jumped.SetSeed(99);
  drawn.SetSeed(99);
  // JumpAhead moves the generator itself, so its later draws match those of one drawn step by
  // step.
  JumpAhead(jumped, 777);
  for (int i = 0; i < 777; ++i) drawn.Below(100);
  EXPECT_EQ(jumped.Seed(), drawn.Seed());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(jumped.Below(100), drawn.Below(100));
}

TEST(RandomJump, StepsComposeAndTheFullPeriodIsTheIdentity) {
  // The generator has full period 2^32: every seed comes back after 2^32 draws and not before 2^31.
  const AffineStep whole = JumpStep(std::uint64_t{1} << 32);
  // 2^32 steps compose to x → 1·x + 0, the identity.
  EXPECT_EQ(whole.multiplier, 1u);
  EXPECT_EQ(whole.increment, 0u);
  // Seed 12345 has not come back after half the period.
  EXPECT_NE(JumpStep(std::uint64_t{1} << 31).Apply(12345u), 12345u);
  // Distances that differ by the full period land on the same seed.
  EXPECT_EQ(JumpStep((std::uint64_t{1} << 32) + 10).Apply(5u), JumpStep(10).Apply(5u));

  const AffineStep a = JumpStep(1000), b = JumpStep(234);
  // Composing 1000 and 234 steps in either order equals 1234 steps.
  EXPECT_EQ(Then(a, b).Apply(42u), JumpStep(1234).Apply(42u));
  EXPECT_EQ(Then(b, a).Apply(42u), JumpStep(1234).Apply(42u));
}

}  // namespace
}  // namespace quorvel
