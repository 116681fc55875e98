// SPDX-License-Identifier: GPL-3.0-or-later
// A small pool of helper threads that lives as long as the process: a cell
// hands it numbered pieces of work and the calling thread works along, so
// no thread is started per cell.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

class WorkerPool {
 public:
  // One helper per core beyond the first, at most 7, started at first use.
  static WorkerPool& Shared();

  explicit WorkerPool(unsigned helpers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // Calls piece(i) for every i below count, on the calling thread and the
  // helpers, and returns when all have returned. The pieces must not throw.
  // A call from inside a piece runs all its pieces on its own thread.
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& piece);

  unsigned Threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }

 private:
  void HelperLoop();
  void TakePieces();

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  unsigned busyHelpers_ = 0;
  bool stopping_ = false;
  bool running_ = false;

  const std::function<void(std::size_t)>* piece_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
};

}  // namespace quorvel
