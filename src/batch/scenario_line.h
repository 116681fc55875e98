// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a sweep: a JSON object whose members are options, in, and
// one JSON line with the run's output or why it did not run, out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

#include "stats/number_format.h"

namespace quorvel::batch {

struct ScenarioLine {
  std::string id = "null";  // as written, on one line
  QStringList arguments;    // the command line it stands for, the program's name first
  std::optional<std::string> usageError;
};

// {"id": "s1", "all_hauls": "62", "runs": 2} stands for
// quorvel-batch --all-hauls=62 --runs=2. Member names are option names with
// "_" for "-"; values are the options' texts as JSON strings, or JSON
// numbers for the options that are not box texts. A blank line, a line that
// is not a JSON object or names a member twice, and a member that is not an
// option allowed in a line are usage errors.
ScenarioLine ReadScenarioLine(std::string_view line);

struct ScenarioResult {
  std::string line;  // one output line, its line end included
  int exitStatus = 0;
};

// The most bytes a line may hold, its line end not counted. A longer line
// is not read: it is answered as a usage error, and its bytes are skipped.
inline constexpr std::size_t MostLineBytes = std::size_t{1} << 20;
// {"id": null, "usage_error": "the line is longer than 1 MiB"}.
ScenarioResult TooLongLineResult();

// Runs the line as a fresh start of the program and gives
// {"id": ..., followed by the members --format json prints}, or
// {"id": ..., "usage_error": "..."}.
ScenarioResult RunScenarioLine(std::string_view line, const NumberFormat& format);

}  // namespace quorvel::batch
