// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line a sweep keeps up to date on a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::batch {

// "1200 lines done, 40.0 lines/s" and, with the number of lines in all,
// ", 2:05 left": ProgressText(1200, 30, 6200) gives
// "1200 lines done, 40.0 lines/s, 2:05 left".
std::string ProgressText(std::uint64_t done, double seconds, std::optional<std::uint64_t> total);

// The lines of a regular file, counted as they stream past (a last line
// without its line end counts); none for anything else, such as a pipe,
// whose lines cannot be read twice.
std::optional<std::uint64_t> CountFileLines(const std::string& file);

// One line rewritten in place ("\r") at most a few times a second, and
// ended when the sweep is.
class ProgressLine {
 public:
  using Show = std::function<void(std::string_view)>;
  ProgressLine(Show show, std::optional<std::uint64_t> total);

  void Update(std::uint64_t done);
  void Finish(std::uint64_t done);

 private:
  void Draw(std::uint64_t done);

  Show show_;
  std::optional<std::uint64_t> total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
  std::size_t shownLength_ = 0;
};

}  // namespace quorvel::batch
