// SPDX-License-Identifier: GPL-3.0-or-later
// The process's standard streams: made safe before anything is opened, and
// written with every failure seen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::io {

// Which of the standard streams were closed when the program started.
struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
  bool errors = false;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file opened later gets its number and takes in what was meant
// for the stream (Qt's warnings go to descriptor 2, whatever it is). Call
// it first in main(), before Qt opens anything.
ClosedStandardStreams OpenClosedStandardStreams();

// Writes all of `bytes` to the descriptor, however many writes it takes;
// nothing when written, else why not (the system's words, such as "No
// space left on device" or "Broken pipe" when the reader has gone and
// SIGPIPE is ignored).
std::optional<std::string> WriteAll(int descriptor, std::string_view bytes);

}  // namespace quorvel::io
