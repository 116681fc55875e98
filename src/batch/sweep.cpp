// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/sweep.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "batch/line_reader.h"
#include "batch/ordered_work.h"
#include "batch/scenario_line.h"
#include "batch/sweep_progress.h"

namespace quorvel::batch {

namespace {

constexpr std::string_view StandardInput = "-";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view ProgramPrefix = "quorvel-batch: ";
// Lines read but not yet written, per thread: enough to keep every thread
// busy while one slow line holds the output back.
constexpr std::size_t LinesInFlightPerThread = 16;
// Bytes those lines and their results may hold, per thread: two of the
// longest lines, so that memory stays within threads times the line bound
// however long the lines are.
constexpr std::size_t BytesInFlightPerThread = 2 * MostLineBytes;

// The input's descriptor, closed at the end unless it is standard input.
class Input {
 public:
  explicit Input(const std::string& name)
      : descriptor_(name == StandardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC)),
        owned_(name != StandardInput) {}
  ~Input() {
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
  bool owned_;
};

std::string UnreadableMessage(const std::string& name, const std::string& reason) {
  return std::string(ProgramPrefix) + name + ": cannot be read: " + reason;
}

}  // namespace

BatchOutcome RunSweep(const BatchOptions& options, const NumberFormat& format, const SweepStreams* streams) {
  BatchOutcome outcome;
  const std::string& name = *options.scenariosFile;
  if (name == StandardInput && streams != nullptr && streams->inputClosed) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = UnreadableMessage(name, "standard input is closed");
    return outcome;
  }
  const Input in(name);
  if (in.Descriptor() < 0) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = UnreadableMessage(name, std::strerror(errno));
    return outcome;
  }

  // A stream that cannot take what is written to it ends the sweep at once:
  // what follows would be lost too.
  std::optional<std::string> streamFault;
  std::atomic<bool> anyFault = false;
  const unsigned threads = options.threads ? static_cast<unsigned>(*options.threads)
                                           : std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t written = 0;
  std::function<void()> stop;

  const bool showsProgress = streams != nullptr && streams->progress;
  const std::optional<std::uint64_t> total =
      showsProgress && name != StandardInput ? CountFileLines(name) : std::nullopt;
  ProgressLine progress(showsProgress ? ProgressLine::Show([&](std::string_view line) {
    if (streamFault) return;
    if ((streamFault = streams->progress(line))) stop();
  })
                                      : ProgressLine::Show(),
                        total);

  OrderedWork work(
      threads, LinesInFlightPerThread * threads,
      [&](const std::string& line) {
        ScenarioResult result = RunScenarioLine(line, format);
        if (result.exitStatus != ExitClean) anyFault = true;
        return std::move(result.line);
      },
      [&](std::string_view lines, std::uint64_t linesWritten) {
        if (streams != nullptr && streams->output) {
          if ((streamFault = streams->output(lines))) return stop();
        } else {
          outcome.output += lines;
        }
        written = linesWritten;
        progress.Update(linesWritten);
      },
      BytesInFlightPerThread * threads);
  stop = [&work] { work.Stop(); };

  LineReader reader(in.Descriptor(), MostLineBytes);
  bool first = true;
  for (std::string line;;) {
    const LineReader::Next next = reader.Read(line);
    if (next == LineReader::Next::End) break;
    bool taken = false;
    if (next == LineReader::Next::TooLong) {
      anyFault = true;
      taken = work.AddResult(TooLongLineResult().line);
    } else {
      // A mark some editors put before the first line is no part of it.
      std::string_view text = line;
      if (first && text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());
      // A copy of its own size: the reader's buffer, grown to the longest
      // line, stays with the reader for the next one.
      taken = work.Add(std::string(text));
    }
    first = false;
    if (!taken) break;
  }
  work.Finish();

  if (!streamFault) progress.Finish(written);
  if (streamFault) {
    outcome.exitStatus = ExitErrorsReported;
    outcome.usageError = std::string(ProgramPrefix) + *streamFault;
  } else if (reader.Error() != 0) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = UnreadableMessage(name, std::strerror(reader.Error()));
  } else {
    outcome.exitStatus = anyFault ? ExitErrorsReported : ExitClean;
  }
  return outcome;
}

}  // namespace quorvel::batch
