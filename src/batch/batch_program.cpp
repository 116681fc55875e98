// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_program.h"

#include "batch/batch_options.h"
#include "batch/batch_steps.h"
#include "batch/help_text.h"
#include "io/output_forms.h"
#include "batch/power_forms.h"

namespace quorvel::batch {

namespace {
std::string Printed(const io::WindowState& state, const PowerReport& power, const BatchOptions& options,
                    const NumberFormat& numbers) {
  switch (options.format) {
    case OutputFormat::Csv:
      if (options.table && *options.table != CsvTable::Grid) return PowerCsvTable(power, *options.table);
      return io::CsvForm(state, numbers.decimalSeparator);
    case OutputFormat::Json: return io::JsonForm(state, PowerJsonMembers(power));
    case OutputFormat::Text: break;
  }
  return io::TextForm(state) + PowerTextTables(power);
}
}  // namespace

BatchOutcome RunBatchProgram(const QStringList& arguments, const NumberFormat& format) {
  BatchOutcome outcome;
  const auto parsed = ParseBatchArguments(arguments);
  if (const auto* refusal = std::get_if<UsageError>(&parsed)) {
    outcome.exitStatus = ExitUsage;
    outcome.usageError = "quorvel-batch: " + refusal->message;
    return outcome;
  }
  const BatchOptions& options = std::get<BatchOptions>(parsed);
  if (options.request == Request::Help) {
    outcome.output = HelpText();
    return outcome;
  }
  if (options.request == Request::Version) {
    outcome.output = VersionText();
    return outcome;
  }
  PowerReport power;
  const io::WindowState state = RunBatchSteps(options, format, &power);
  outcome.output = Printed(state, power, options, format);
  outcome.exitStatus = state.errors.empty() ? ExitClean : ExitErrorsReported;
  return outcome;
}

}  // namespace quorvel::batch
