// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel::io {

ClosedStandardStreams OpenClosedStandardStreams() {
  ClosedStandardStreams closed;
  // Indexed by descriptor, so 0, 1 and 2 map to input, output and errors in that order.
  bool* const wasClosed[] = {&closed.input, &closed.output, &closed.errors};
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    // Only EBADF means the descriptor is closed; an open one, or any other failure of fcntl,
    // leaves it untouched.
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    *wasClosed[descriptor] = true;
    // The lowest free number: this one, as those below it are open.
    const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // If open fails, the stream stays closed but is still reported as closed; dup2 is needed only
    // when the number opened differs.
    if (opened >= 0 && opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
  return closed;
}

std::optional<std::string> WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    // An interrupted write is retried, and a zero count is reported as EIO so the loop cannot
    // spin.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return std::strerror(errno);
    if (written == 0) return std::strerror(EIO);
    // A partial write drops what went out and writes the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

}  // namespace quorvel::io
