// SPDX-License-Identifier: GPL-3.0-or-later
// How whoever asked for a sensitivity map follows it and stops it. The maps
// are the largest requests there are (up to 100,000 cells), so they ask
// whether they are cancelled before every cell and report progress between
// pieces of work, on the thread that called them.
#pragma once

#include <cstddef>
#include <functional>

namespace quorvel {

struct MapHooks {
  // Once it answers true, cells not yet begun are left undone and the map
  // ends with MapCancelled once the cells under way are done. Called from
  // the pool's threads too.
  std::function<bool()> cancelled;
  // Rows done of all, called between pieces on the calling thread.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

// Thrown out of a map whose cancel flag was raised.
struct MapCancelled {};

}  // namespace quorvel
