// SPDX-License-Identifier: GPL-3.0-or-later
// --report: the report on what the run produced, as the output shows it,
// and the command in it that writes the same report again.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"
#include "files/study_file.h"
#include "io/window_state.h"
#include "model/power_outputs.h"
#include "model/power_study.h"
#include "report/report_document.h"
#include "stats/number_format.h"

namespace quorvel::batch {

struct RunForReport {
  const io::WindowState& window;
  const PowerOutputs& power;
  const files::Study& boxesAfter;
  const PowerRecords& recordsAfter;
};

report::Document StudyReport(const BatchOptions& options, const NumberFormat& format, const RunForReport& run);

// Writes the report the options name; nothing when written, else the
// one-line message.
std::optional<std::string> WriteStudyReport(const BatchOptions& options, const report::Document& document);

}  // namespace quorvel::batch
