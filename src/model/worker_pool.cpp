// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/worker_pool.h"

#include <algorithm>

namespace quorvel {

WorkerPool& WorkerPool::Shared() {
  constexpr unsigned MostHelpers = 7;
  // hardware_concurrency may report 0, so the count is raised to at least 1 before the calling
  // thread's core is taken off; a single core gives no helpers, and every ForEach then runs
  // serially.
  static WorkerPool pool(std::min(MostHelpers, std::max(1u, std::thread::hardware_concurrency()) - 1));
  return pool;
}

WorkerPool::WorkerPool(unsigned helpers) {
  helpers_.reserve(helpers);
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { HelperLoop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that a helper between its predicate check and its wait still sees it.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WorkerPool::TakePieces() {
  // Each fetch_add hands out one index, so each piece runs once, on whichever thread claims it.
  for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*piece_)(i);
}

void WorkerPool::HelperLoop() {
  std::uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    lock.unlock();
    TakePieces();
    lock.lock();
    // Every helper checks in, even one that found no piece left, so ForEach keeps piece_ alive
    // until no helper can still read it.
    if (--busyHelpers_ == 0) done_.notify_one();
  }
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& piece) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A call while another is running, from a piece or from another thread, goes serial.
  if (running_ || helpers_.empty() || count < 2) {
    lock.unlock();
    for (std::size_t i = 0; i < count; ++i) piece(i);
    return;
  }
  running_ = true;
  piece_ = &piece;
  count_ = count;
  next_.store(0);
  busyHelpers_ = static_cast<unsigned>(helpers_.size());
  ++generation_;
  lock.unlock();
  wake_.notify_all();

  TakePieces();

  lock.lock();
  done_.wait(lock, [&] { return busyHelpers_ == 0; });
  running_ = false;
  piece_ = nullptr;
}

}  // namespace quorvel
