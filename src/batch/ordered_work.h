// SPDX-License-Identifier: GPL-3.0-or-later
// Items worked on side by side, their results written in the order the
// items came, each as soon as it and all before it are done.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvel::batch {

class OrderedWork {
 public:
  using Work = std::function<std::string(const std::string& item)>;
  // Results in order, several at once when they are ready together;
  // `written` counts every result written so far, these included.
  using Write = std::function<void(std::string_view results, std::uint64_t written)>;

  // `window` bounds the items taken but not yet written, and `bytes` the
  // bytes they and their results hold: Add waits while either is full (one
  // item is always taken), so memory stays flat for any number of items
  // and any size of them. Results are written by one thread at a time.
  OrderedWork(unsigned threads, std::size_t window, Work work, Write write,
              std::size_t bytes = std::numeric_limits<std::size_t>::max());
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  ~OrderedWork();

  // False once stopped: the item is not taken.
  bool Add(std::string item);
  // An item whose result is known already, written in its turn.
  bool AddResult(std::string result);
  // Returns when every item added has been written, or dropped after Stop.
  void Finish();
  // No more is written, nor taken: items waiting are dropped, those at
  // work finish unwritten, and Add refuses. Write may call it, when the
  // results can no longer be written.
  void Stop();

 private:
  struct Slot {
    bool done = false;
    std::string result;
    std::size_t size = 0;  // of the result, counted in bytesHeld_
  };

  // Waits for room for `bytes` more; false once stopped.
  bool WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t bytes);
  void WorkerLoop();
  // Writes the results ready at the head of the order, unless another
  // thread already is; called with the lock held.
  void WriteReady(std::unique_lock<std::mutex>& lock);

  const std::size_t window_;
  const std::size_t bytes_;
  const Work work_;
  const Write write_;

  std::mutex mutex_;
  std::condition_variable workWaiting_;
  std::condition_variable spaceFree_;
  std::deque<std::pair<std::uint64_t, std::string>> waiting_;
  std::vector<Slot> slots_;  // result of item i in slots_[i % window_]
  std::uint64_t added_ = 0;
  std::uint64_t written_ = 0;
  std::size_t bytesHeld_ = 0;  // by the items taken and not written, or their results
  bool writing_ = false;
  bool closing_ = false;
  bool stopped_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quorvel::batch
