// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/sweep_progress.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace quorvel::batch {

namespace {

// Update redraws at most once in this span, while Finish draws regardless.
constexpr auto RedrawEvery = std::chrono::milliseconds(200);

std::string Clock(double seconds) {
  // Rounded up, so 0.2 seconds left shows "0:01" rather than "0:00". For example, 125.0 gives
  // "2:05".
  const auto whole = static_cast<std::uint64_t>(std::ceil(seconds));
  char text[64];
  // From one hour on, hours lead: 3725 gives "1:02:05". Below an hour the minutes stand alone.
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(whole / 3600),
                  static_cast<unsigned long long>(whole / 60 % 60), static_cast<unsigned long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(whole / 60),
                  static_cast<unsigned long long>(whole % 60));
  }
  return text;
}

}  // namespace

std::string ProgressText(std::uint64_t done, double seconds, std::optional<std::uint64_t> total) {
  // With no time passed the rate is 0, which avoids dividing by zero and leaves out the estimate
  // below.
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  char text[128];
  std::snprintf(text, sizeof text, "%llu lines done, %.1f lines/s", static_cast<unsigned long long>(done), rate);
  std::string line = text;
  // The time left is (total - done) / rate: (6200 - 1200) / 40 = 125 seconds. It is skipped when
  // done has passed total.
  if (total && rate > 0 && *total >= done) line += ", " + Clock(static_cast<double>(*total - done) / rate) + " left";
  return line;
}

std::optional<std::uint64_t> CountFileLines(const std::string& file) {
  struct stat status {};
  // Only a regular file is counted, since reading a pipe here would use up the lines the sweep
  // needs.
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::vector<char> buffer(1 << 16);
  std::uint64_t lines = 0;
  // Starting at '\n' makes an empty file count 0, not 1.
  char last = '\n';
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0;) {
    for (std::size_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
    last = buffer[got - 1];
  }
  if (std::ferror(in.get())) return std::nullopt;
  // A last line without its line end adds one, so "a\nb" counts 2.
  return lines + (last != '\n');
}

ProgressLine::ProgressLine(Show show, std::optional<std::uint64_t> total) : show_(std::move(show)), total_(total) {}

void ProgressLine::Update(std::uint64_t done) {
  if (!show_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < RedrawEvery) return;
  lastDrawn_ = now;
  Draw(done);
}

void ProgressLine::Finish(std::uint64_t done) {
  if (!show_) return;
  // Draws without waiting out RedrawEvery, so the final count is shown before the line is ended.
  Draw(done);
  show_("\n");
}

void ProgressLine::Draw(std::uint64_t done) {
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start_;
  std::string line = ProgressText(done, seconds.count(), total_);
  const std::size_t length = line.size();
  // Blanks over what a longer line before left.
  if (length < shownLength_) line.append(shownLength_ - length, ' ');
  // Only the text's own length is kept, since the padding already drawn is blank and needs no
  // covering.
  shownLength_ = length;
  // "\r" takes the cursor back to the line's start, so each draw writes over the one before.
  show_("\r" + line);
}

}  // namespace quorvel::batch
