// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvel::batch {

namespace {

constexpr std::size_t ReadBytes = 64 * 1024;

void DropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

LineReader::LineReader(int descriptor, std::size_t mostBytes)
    : descriptor_(descriptor), mostBytes_(mostBytes), buffer_(ReadBytes) {}

bool LineReader::Fill() {
  if (ended_) return false;
  for (;;) {
    // One read() takes what has arrived, so that a line typed into a pipe
    // is answered before the next one comes.
    const ssize_t got = ::read(descriptor_, buffer_.data(), buffer_.size());
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    ended_ = true;
    return false;
  }
}

LineReader::Next LineReader::Read(std::string& line) {
  line.clear();
  bool started = false;  // a byte of this line, or its line end, has come
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      if (skipping_ || !started) {
        skipping_ = false;
        return Next::End;
      }
      DropCarriageReturn(line);
      return line.size() > mostBytes_ ? Next::TooLong : Next::Line;
    }
    const char* const at = buffer_.data() + begin_;
    const std::size_t size = end_ - begin_;
    const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\n', size));
    const std::size_t taken = lineEnd != nullptr ? static_cast<std::size_t>(lineEnd - at) : size;
    begin_ += taken + (lineEnd != nullptr ? 1 : 0);
    if (skipping_) {
      // The rest of a line already told as too long.
      if (lineEnd != nullptr) skipping_ = false;
      continue;
    }
    started = true;
    // One byte more than the bound leaves room for a CR before the LF.
    if (line.size() + taken > mostBytes_ + 1) {
      line.clear();
      skipping_ = lineEnd == nullptr;
      return Next::TooLong;
    }
    line.append(at, taken);
    if (lineEnd != nullptr) {
      DropCarriageReturn(line);
      if (line.size() > mostBytes_) {
        line.clear();
        return Next::TooLong;
      }
      return Next::Line;
    }
  }
}

}  // namespace quorvel::batch
