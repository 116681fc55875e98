// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/sweep.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "batch/ordered_work.h"
#include "batch/scenario_line.h"
#include "batch/sweep_progress.h"

namespace quorvel::batch {

namespace {

constexpr std::string_view StandardInput = "-";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
// Lines read but not yet written, per thread: enough to keep every thread
// busy while one slow line holds the output back.
constexpr std::size_t LinesInFlightPerThread = 16;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenInput(const std::string& name) {
  if (name == StandardInput) return File(stdin, [](std::FILE*) { return 0; });
  return File(std::fopen(name.c_str(), "rb"), [](std::FILE* file) { return file ? std::fclose(file) : 0; });
}

std::string UnreadableMessage(const std::string& name, int error) {
  return "quorvel-batch: " + name + ": cannot be read: " + std::strerror(error);
}

std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

BatchOutcome RunSweep(const BatchOptions& options, const NumberFormat& format, const SweepStreams* streams) {
  BatchOutcome outcome;
  const std::string& name = *options.scenariosFile;
  const File in = OpenInput(name);
  if (!in) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = UnreadableMessage(name, errno);
    return outcome;
  }

  const bool showsProgress = streams != nullptr && streams->progress;
  const std::optional<std::uint64_t> total =
      showsProgress && name != StandardInput ? CountFileLines(name) : std::nullopt;
  ProgressLine progress(showsProgress ? streams->progress : ProgressLine::Show(), total);
  std::atomic<bool> anyFault = false;
  const unsigned threads = options.threads ? static_cast<unsigned>(*options.threads)
                                           : std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t written = 0;

  OrderedWork work(
      threads, LinesInFlightPerThread * threads,
      [&](const std::string& line) {
        ScenarioResult result = RunScenarioLine(line, format);
        if (result.exitStatus != ExitClean) anyFault = true;
        return std::move(result.line);
      },
      [&](std::string_view lines, std::uint64_t linesWritten) {
        if (streams != nullptr && streams->output) {
          streams->output(lines);
        } else {
          outcome.output += lines;
        }
        written = linesWritten;
        progress.Update(linesWritten);
      });

  char* buffer = nullptr;
  std::size_t capacity = 0;
  bool first = true;
  for (ssize_t length; (length = ::getline(&buffer, &capacity, in.get())) >= 0;) {
    std::string_view line = WithoutLineEnd(std::string_view(buffer, static_cast<std::size_t>(length)));
    // A mark some editors put before the first line is no part of it.
    if (first && line.starts_with(Utf8Mark)) line.remove_prefix(Utf8Mark.size());
    first = false;
    work.Add(std::string(line));
  }
  const int readError = std::ferror(in.get()) ? errno : 0;
  std::free(buffer);
  work.Finish();
  progress.Finish(written);

  if (readError != 0) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = UnreadableMessage(name, readError);
  } else {
    outcome.exitStatus = anyFault ? ExitErrorsReported : ExitClean;
  }
  return outcome;
}

}  // namespace quorvel::batch
