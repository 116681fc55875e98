// SPDX-License-Identifier: GPL-3.0-or-later
// What a study's report says, in its order: the title block, the question,
// the data, the settings, the grid with its intervals, the answers that were
// computed, the methods, and the study itself. It states what the grid and
// the power study produced and computes nothing of its own; both programs
// hand it what they hold.
#pragma once

#include <optional>
#include <string>

#include "files/study_file.h"
#include "io/window_state.h"
#include "model/haul_data.h"
#include "model/power_outputs.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "report/report_document.h"
#include "stats/number_format.h"

namespace quorvel::report {

// Where the data set came from.
struct DataOrigin {
  enum class Kind { TypedCounts, ObserverFile, StudyFile, MeanAndVariance } kind = Kind::TypedCounts;
  std::string fileName;  // the observer file's or the study's name, without its folder
  std::string sha256;    // the observer file's bytes, in hex
  std::string mean, variance;  // as typed, for a data set built from them
};

struct ReportSources {
  std::string studyName;  // empty: "Untitled study"
  std::string date;       // YYYY-MM-DD
  NumberFormat format;
  io::WindowState window;  // what the main window shows, errors included
  THaulData data;          // the data set of the last run
  TRunSettings settings;
  TestKind test = TestKind::LowerLimit;
  // The cells; the target, the curves, the data uncertainty, the maps and
  // the field units when computed.
  PowerOutputs power;
  DataOrigin origin;
  files::Study study;     // every box and the test
  std::string reproduce;  // the quorvel-batch command that writes the report again
};

inline constexpr const char* UntitledStudy = "Untitled study";

Document BuildReport(const ReportSources& sources);

// A figure written with "." (as the JSON forms write it) given the user's
// separator.
std::string WithSeparator(const std::string& dotted, const NumberFormat& format);

}  // namespace quorvel::report
