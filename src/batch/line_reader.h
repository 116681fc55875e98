// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of an input, one at a time as they arrive, none held beyond a
// bound: a longer line is told as such the moment it passes the bound, and
// its bytes are skipped, so that an endless line costs no memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel::batch {

class LineReader {
 public:
  enum class Next { Line, TooLong, End };

  // Reads the open descriptor `descriptor` (left open); a line may hold up
  // to `mostBytes` bytes, its line end not counted.
  LineReader(int descriptor, std::size_t mostBytes);

  // The next line in `line`, without its line end ("\n", "\r\n"; a last
  // line may have none); TooLong for a line beyond the bound, whose bytes
  // the next call skips; End at the end of the input or when it cannot be
  // read. A line is given as soon as its line end arrives.
  Next Read(std::string& line);

  // The error (errno) that ended the input, 0 at its proper end.
  int Error() const { return error_; }

 private:
  // One read of what the input has now; false at its end.
  bool Fill();

  int descriptor_;
  std::size_t mostBytes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool skipping_ = false;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace quorvel::batch
