// SPDX-License-Identifier: GPL-3.0-or-later
// How whoever asked for a sensitivity map follows it and stops it. The maps
// are the largest requests there are (up to 100,000 cells), so they look at
// the cancel flag before every cell and report progress between pieces of
// work, on the thread that called them.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace quorvel {

struct MapHooks {
  // When it is raised, cells not yet begun are left undone and the map
  // ends with MapCancelled once the cells under way are done.
  const std::atomic<bool>* cancel = nullptr;
  // Rows done of all, called between pieces on the calling thread.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// Thrown out of a map whose cancel flag was raised.
struct MapCancelled {};

}  // namespace quorvel
