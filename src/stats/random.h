// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quorvel {

// The program's one uniform generator. It starts at seed 0 and steps
// seed := seed * 134775813 + 1 mod 2^32; a draw below n is the high 32 bits
// of n * seed. Draws below 100 from a fresh generator: 0, 3, 86, 20, 27, 67.
class Random {
 public:
  static constexpr std::uint32_t Multiplier = 134775813u;
  static constexpr std::uint32_t Increment = 1u;

  std::uint32_t Below(std::uint32_t n) {
    seed_ = seed_ * Multiplier + Increment;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * seed_) >> 32);
  }
  // Steps once and returns the new seed, for draws that want the whole state.
  std::uint32_t Next() {
    seed_ = seed_ * Multiplier + Increment;
    return seed_;
  }
  std::uint32_t Seed() const { return seed_; }
  void SetSeed(std::uint32_t seed) { seed_ = seed; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace quorvel
