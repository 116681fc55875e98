// SPDX-License-Identifier: GPL-3.0-or-later
// What a quorvel-batch invocation asks for: the texts to type into the
// boxes, the test to pick, how often to press the run button and how to
// print the result. Every text is kept exactly as given; the model reads it
// by the same rules as the windows do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QStringList>

#include "io/csv_table.h"
#include "model/power_study.h"
#include "model/power_target.h"
#include "stats/decimal_digits.h"
#include "model/test_kind.h"

namespace quorvel::batch {

enum class OutputFormat { Text, Csv, Json };

using io::CsvTable;

// --help and --version print instead of running.
enum class Request { Run, Help, Version };

struct BatchOptions {
  Request request = Request::Run;
  std::optional<std::vector<std::string>> counts;  // 1 to 15 texts for CatchEdit1...
  std::optional<std::string> allHauls;
  // Files: --data and --study are read, and folded into the box texts above
  // (the command line's own texts winning), before any step.
  std::optional<std::string> dataFile;
  std::optional<std::string> dataSha256;  // of the bytes --data counted, in hex
  std::optional<std::string> studyFile;
  std::optional<std::string> saveStudyFile;
  // A report on the study, written after the last run, and the study's
  // name in it.
  std::optional<std::string> reportFile;
  std::optional<std::string> studyName;
  // A study's Mean and Var texts, written back as the window showed them;
  // the run still starts from the hauls.
  std::optional<std::array<std::string, 2>> shownMeanAndVariance;
  // A sweep: scenarios read as JSON Lines, run on `threads` threads.
  std::optional<std::string> scenariosFile;
  std::optional<int> threads;
  std::optional<std::string> mean;      // given together with variance, or not at all
  std::optional<std::string> variance;
  std::optional<std::array<std::string, 4>> effects;
  std::optional<std::array<std::string, 4>> hauls;
  std::optional<std::string> trials;
  std::optional<std::string> criterion;
  std::optional<TestKind> test;
  int runs = 1;
  OutputFormat format = OutputFormat::Text;
  std::optional<CsvTable> table;
  // Power beside the grid, from the records as the last step leaves them.
  std::optional<TargetPower> targetPower;  // percent, as written
  // The sizes listed (FROM:TO:STEP), or those the curves window draws (auto).
  std::optional<CurveRequest> curve;
  std::optional<std::int32_t> precisionTrials;
  std::optional<std::int32_t> maxHauls;
  std::optional<std::int32_t> dataUncertainty;  // resamples of the data set
  // Sensitivity maps: reductions (whole percents) x the curve's sizes or
  // its own, and the target's sizes over data sets built from means and
  // ratios.
  std::optional<std::vector<std::int32_t>> mapPercents;
  std::optional<std::vector<std::int32_t>> mapSizes;
  std::optional<std::vector<std::string>> mapMeans;   // as written, each with "."
  std::optional<std::vector<std::string>> mapRatios;  // variance / mean, each above 1
  // Field units of the target's answers, exactly as written.
  std::optional<DecimalDigits> haulsPerDay;
  std::optional<DecimalDigits> costPerDay;

  bool ChangesSettings() const { return effects || hauls || trials || criterion || test; }
  bool ChangesData() const { return counts || allHauls; }
  bool RunsFromMeanAndVariance() const { return mean.has_value(); }
};

// A one-line message for a command line that cannot be run.
struct UsageError {
  std::string message;
};

// `arguments` as main() receives them, the program's name first. An option
// is "--name T" or "--name=T" and is given at most once; anything else is
// refused.
std::variant<BatchOptions, UsageError> ParseBatchArguments(const QStringList& arguments);

}  // namespace quorvel::batch
