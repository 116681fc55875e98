// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_program.h"

#include "batch/batch_options.h"
#include "batch/batch_steps.h"
#include "batch/help_text.h"
#include "batch/study_report.h"
#include "batch/sweep.h"
#include "files/study_file.h"
#include "io/output_forms.h"
#include "io/power_forms.h"

namespace quorvel::batch {

namespace {
// CSV with a table other than Grid prints only that power table, and CSV otherwise prints the grid
// with the user's separator. JSON adds the power members through a callback, and Text is the
// window's text followed by the power tables.
std::string Printed(const io::WindowState& state, const PowerOutputs& power, const BatchOptions& options,
                    const NumberFormat& numbers) {
  switch (options.format) {
    case OutputFormat::Csv:
      if (options.table && *options.table != CsvTable::Grid) return io::PowerCsvTable(power, *options.table);
      return io::CsvForm(state, numbers.decimalSeparator);
    case OutputFormat::Json:
      return io::JsonForm(state, [&power](io::JsonWriter& json) { io::WritePowerMembers(json, power); });
    case OutputFormat::Text: break;
  }
  return io::TextForm(state) + io::PowerTextTables(power);
}
}  // namespace

void WriteJsonMembers(io::JsonWriter& json, const io::WindowState& state, const PowerOutputs& power) {
  io::WriteWindowMembers(json, state);
  WritePowerMembers(json, power);
}

// The exit status rests only on whether the window state lists errors.
ExitStatus ExitStatusOf(const io::WindowState& state) { return state.errors.empty() ? ExitClean : ExitErrorsReported; }

BatchOutcome RunBatchProgram(const QStringList& arguments, const NumberFormat& format, const SweepStreams* streams) {
  BatchOutcome outcome;
  const auto parsed = ParseBatchArguments(arguments);
  if (const auto* refusal = std::get_if<UsageError>(&parsed)) {
    outcome.exitStatus = ExitUsage;
    // A refusal leaves the output empty and exits with ExitUsage, with the program's name as a
    // prefix.
    outcome.usageError = "quorvel-batch: " + refusal->message;
    return outcome;
  }
  const BatchOptions& options = std::get<BatchOptions>(parsed);
  // A scenarios file takes precedence: a sweep runs even when --help or --version is also given.
  if (options.scenariosFile) return RunSweep(options, format, streams);
  if (options.request == Request::Help) {
    outcome.output = HelpText();
    return outcome;
  }
  if (options.request == Request::Version) {
    outcome.output = VersionText();
    return outcome;
  }
  PowerOutputs power;
  files::Study boxesAfter;
  PowerRecords recordsAfter;
  // RunBatchSteps fills power, the boxes and the records through these pointers, for use by the
  // report and the saved study.
  const io::WindowState state = RunBatchSteps(options, format, &power, &boxesAfter, &recordsAfter);
  outcome.output = Printed(state, power, options, format);
  outcome.exitStatus = ExitStatusOf(state);
  if (options.reportFile) {
    // Written after the last step from what the output shows; a report that
    // cannot be written is a fault of the command line's file, as a study is.
    const report::Document document = StudyReport(options, format, {state, power, boxesAfter, recordsAfter});
    // A failed report keeps the printed output but switches the status to ExitUsage; its message
    // is used as WriteStudyReport gives it, with no prefix added here.
    if (const auto fault = WriteStudyReport(options, document)) {
      outcome.usageError = *fault;
      outcome.exitStatus = ExitUsage;
    }
  }
  if (options.saveStudyFile) {
    // The run is printed all the same; the lost study is a fault of the
    // command line's file, told as one.
    if (const auto fault = files::WriteStudy(QString::fromStdString(*options.saveStudyFile), boxesAfter)) {
      // When both the report and the study fail, this study message replaces the report's.
      outcome.usageError = "quorvel-batch: " + fault->Message().toStdString();
      outcome.exitStatus = ExitUsage;
    }
  }
  return outcome;
}

}  // namespace quorvel::batch
