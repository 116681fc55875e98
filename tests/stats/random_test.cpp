// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "stats/random.h"

namespace quorvel {
namespace {

TEST(Random, AFreshGeneratorRepeatsItsSequence) {
  Random random;
  std::vector<std::uint32_t> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(random.Below(100));
  EXPECT_EQ(draws, (std::vector<std::uint32_t>{0, 3, 86, 20, 27, 67}));
}

// The three seeds fit seed' = 134775813 × seed + 1 mod 2^32: 1 goes to 134775814, and 2^32 − 1
// goes to 2^32 − 134775812 = 4160191484.
TEST(Random, SeedWrapsModulo2To32AndTheDrawIsTheHighHalf) {
  Random random;
  random.Below(10);
  EXPECT_EQ(random.Seed(), 1u);
  random.Below(10);
  EXPECT_EQ(random.Seed(), 134775814u);

  random.SetSeed(0xFFFFFFFFu);
  EXPECT_EQ(random.Below(100), 96u);  // 100 * 4160191484 / 2^32 = 96.86
  EXPECT_EQ(random.Seed(), 4160191484u);
  // A bound of 1 always gives 0, since 1 × seed / 2^32 is below 1.
  EXPECT_EQ(random.Below(1), 0u);
}

}  // namespace
}  // namespace quorvel
