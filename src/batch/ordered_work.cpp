// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ordered_work.h"

#include <algorithm>

namespace quorvel::batch {

// window_ is declared before slots_, so it is set first and the slot count uses the raised value.
// A window of 0 becomes 1, which keeps the modulo on slot indices from dividing by zero.
OrderedWork::OrderedWork(unsigned threads, std::size_t window, Work work, Write write, std::size_t bytes)
    : window_(std::max<std::size_t>(window, 1)),
      bytes_(bytes),
      work_(std::move(work)),
      write_(std::move(write)),
      slots_(window_) {
  // Zero threads become one; otherwise added items would never be worked.
  threads = std::max(threads, 1u);
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

OrderedWork::~OrderedWork() { Finish(); }

bool OrderedWork::WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t bytes) {
  spaceFree_.wait(lock, [this, bytes] {
    // There is room when fewer than window_ items are unwritten and the bytes fit what is left of
    // bytes_, or when nothing is held at all, so one item larger than bytes_ is still taken. With
    // bytes_ 100 and 70 held, 30 bytes fit and 31 wait.
    return stopped_ || (added_ - written_ < window_ && (bytesHeld_ == 0 || bytes <= bytes_ - std::min(bytes_, bytesHeld_)));
  });
  if (stopped_) return false;
  bytesHeld_ += bytes;
  return true;
}

bool OrderedWork::Add(std::string item) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!WaitForRoom(lock, item.size())) return false;
    waiting_.emplace_back(added_++, std::move(item));
  }
  workWaiting_.notify_one();
  return true;
}

bool OrderedWork::AddResult(std::string result) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!WaitForRoom(lock, result.size())) return false;
  // The result takes its turn in the same sequence as the worked items, without a worker.
  Slot& slot = slots_[added_++ % window_];
  slot.size = result.size();
  slot.result = std::move(result);
  slot.done = true;
  WriteReady(lock);
  return true;
}

void OrderedWork::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second call, such as the destructor after an explicit Finish, returns at once.
    if (closing_) return;
    closing_ = true;
  }
  workWaiting_.notify_all();
  // A worker leaves only when nothing waits and it has written what it
  // could; the last result is written by the worker that finished it.
  for (std::thread& thread : threads_) thread.join();
}

void OrderedWork::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    waiting_.clear();
  }
  spaceFree_.notify_all();
}

void OrderedWork::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workWaiting_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // Workers leave only when closing and nothing waits, so items still waiting are worked first.
    if (waiting_.empty()) return;
    auto [index, item] = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    const std::size_t itemBytes = item.size();
    // The work runs unlocked, so other workers and Add carry on meanwhile.
    std::string result = work_(item);
    lock.lock();
    // The item's bytes are swapped for its result's bytes, which may be more or fewer.
    bytesHeld_ = bytesHeld_ - itemBytes + result.size();
    Slot& slot = slots_[index % window_];
    slot.size = result.size();
    slot.result = std::move(result);
    slot.done = true;
    WriteReady(lock);
  }
}

void OrderedWork::WriteReady(std::unique_lock<std::mutex>& lock) {
  if (writing_) return;  // that thread looks again before it stops
  writing_ = true;
  while (!stopped_) {
    std::string ready;
    const std::uint64_t first = written_;
    // Collects the unbroken run of done slots from written_; a slot that is done after a gap waits
    // for the gap to fill.
    while (slots_[written_ % window_].done) {
      Slot& slot = slots_[written_ % window_];
      if (ready.empty()) {
        ready = std::move(slot.result);
      } else {
        ready += slot.result;
      }
      bytesHeld_ -= slot.size;
      slot = Slot{};
      ++written_;
    }
    if (written_ == first) break;
    const std::uint64_t written = written_;
    // Room is freed before the write, so blocked Adds may go on while the lock is dropped for
    // write_.
    spaceFree_.notify_all();
    lock.unlock();
    write_(ready, written);
    lock.lock();
  }
  writing_ = false;
}

}  // namespace quorvel::batch
