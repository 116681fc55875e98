// SPDX-License-Identifier: GPL-3.0-or-later
// The default data set haul by haul, as observer records list it: 62 hauls,
// 10 catching 1 animal, 5 catching 2, 2 catching 3, 1 catching 4, 2
// catching 5, 1 catching 6 and 41 catching none, in an order shuffled by
// `seed`, so that a file written from it must be tallied, not read in order.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace quorvel::test {

inline std::vector<int> ShuffledDefaultCatches(unsigned seed) {
  std::vector<int> catches;
  const int hauls[] = {10, 5, 2, 1, 2, 1};
  for (int k = 1; k <= 6; ++k) catches.insert(catches.end(), hauls[k - 1], k);
  catches.resize(62, 0);
  std::mt19937 shuffler(seed);
  std::shuffle(catches.begin(), catches.end(), shuffler);
  return catches;
}

}  // namespace quorvel::test
