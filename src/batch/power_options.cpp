// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/power_options.h"

#include "stats/decimal_digits.h"

#include "model/power_curve.h"
#include "model/power_limits.h"

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

Refusal TakeTargetPower(const std::string& text, BatchOptions& options) {
  // Read exactly: a target a hair above 50 stays above 50, and one a hair
  // below 100 is below 100.
  const std::optional<DecimalDigits> target = PlainDecimalDigits(text);
  // Both bounds are strict: "0" and "100" are refused, and "99.999" is taken.
  if (!target || !(*target > IntegerDigits(0) && *target < IntegerDigits(100))) {
    return "--target-power takes a percentage above 0 and below 100, written with \".\", not " + Quoted(text);
  }
  options.targetPower = TargetPower(*target);
  return std::nullopt;
}

// "auto" or "auto:LARGEST": the sizes the curves window draws.
Refusal TakeAutomaticCurve(const std::string& text, BatchOptions& options) {
  if (text == "auto") {
    // The bare form records 0 as the largest size, a value auto:LARGEST never gives, since LARGEST
    // is at least SmallestEvaluatedSize.
    options.curve = AutomaticCurve{0};
    return std::nullopt;
  }
  // The text after "auto:" must be digits only. Unlike --max-hauls, LARGEST is not brought to an
  // even size here.
  const std::optional<std::int32_t> largest =
      text.starts_with("auto:") ? WholeNumberWithin(text.substr(5), SmallestEvaluatedSize, PowerLimits::MostHauls)
                                : std::nullopt;
  if (!largest) {
    return "--curve auto:LARGEST takes a largest size from " + std::to_string(SmallestEvaluatedSize) + " to " +
           std::to_string(PowerLimits::MostHauls) + ", not " + Quoted(text);
  }
  options.curve = AutomaticCurve{*largest};
  return std::nullopt;
}

Refusal TakeCurve(const std::string& text, BatchOptions& options) {
  // Any text beginning with "auto", such as "automatic", goes to the automatic form and is refused
  // there with the auto:LARGEST message.
  if (text.starts_with("auto")) return TakeAutomaticCurve(text, options);
  // Each number is bounded only by int32 here; the count of sizes is limited instead.
  const std::optional<SizeRange> range = SizeRangeOf(text, INT32_MAX);
  if (!range) {
    return "--curve takes FROM:TO:STEP, FROM and STEP even, FROM at least " + std::to_string(SmallestEvaluatedSize) +
           ", STEP at least 2 and TO at least FROM, not " + Quoted(text);
  }
  // The count is (TO - FROM) / STEP + 1, worked in 64 bits: "4:20:4" gives 5 sizes (4, 8, 12, 16,
  // 20), and "4:11:2" gives 7 / 2 + 1 = 4.
  const std::int64_t sizes = (static_cast<std::int64_t>(range->to) - range->from) / range->step + 1;
  if (sizes > PowerLimits::MostExplicitCurveSizes) {
    return "--curve " + Quoted(text) + " gives " + std::to_string(sizes) + " sizes; at most " +
           std::to_string(PowerLimits::MostExplicitCurveSizes);
  }
  options.curve = ListedCurve{CurveSizes(range->from, range->to, range->step)};
  return std::nullopt;
}

// A range as the refusals write it: "from LEAST to MOST".
std::string FromTo(std::int32_t least, std::int32_t most) {
  return "from " + std::to_string(least) + " to " + std::to_string(most);
}

Refusal TakePrecisionTrials(const std::string& text, BatchOptions& options) {
  // The value is stored first and read back, so a refused text leaves precisionTrials empty.
  options.precisionTrials = WholeNumberWithin(text, 1, PowerLimits::MostTrials);
  if (!options.precisionTrials) {
    return "--precision-trials takes a whole number " + FromTo(1, PowerLimits::MostTrials) + ", not " + Quoted(text);
  }
  return std::nullopt;
}

Refusal TakeMaxHauls(const std::string& text, BatchOptions& options) {
  // A refused text leaves maxHauls empty; the bounds are checked before the size is made even.
  options.maxHauls = WholeNumberWithin(text, SmallestEvaluatedSize, PowerLimits::MostHauls);
  if (!options.maxHauls) {
    return "--max-hauls takes a whole number " + FromTo(SmallestEvaluatedSize, PowerLimits::MostHauls) + ", not " +
           Quoted(text);
  }
  *options.maxHauls = EvaluatedSizeAtMost(*options.maxHauls);  // the search tries even sizes only
  return std::nullopt;
}

Refusal TakeDataUncertainty(const std::string& text, BatchOptions& options) {
  options.dataUncertainty = WholeNumberWithin(text, 1, PowerLimits::MostResamples);
  if (!options.dataUncertainty) {
    return "--data-uncertainty takes a whole number of resamples " + FromTo(1, PowerLimits::MostResamples) + ", not " +
           Quoted(text);
  }
  return std::nullopt;
}

Refusal TakeTable(const std::string& text, BatchOptions& options) {
  // Names are matched exactly, in lower case, and each maps to one CsvTable value.
  if (text == "cells") {
    options.table = CsvTable::Cells;
  } else if (text == "target") {
    options.table = CsvTable::Target;
  } else if (text == "curve") {
    options.table = CsvTable::Curve;
  } else if (text == "uncertainty") {
    options.table = CsvTable::Uncertainty;
  } else if (text == "map") {
    options.table = CsvTable::Map;
  } else if (text == "rate_map") {
    options.table = CsvTable::RateMap;
  } else {
    return "--table takes cells, target, curve, uncertainty, map or rate_map, not " + Quoted(text);
  }
  return std::nullopt;
}

}  // namespace

void AppendPowerOptions(std::vector<BatchOption>& table) {
  // --help and the manual page list these rows in this order. Some descriptions and defaults are
  // built from the PowerLimits constants, so the shown text keeps the current numbers.
  table.push_back({"target-power", "P", "for each reduction, the trial size that reaches P % power (0 < P < 100)", "",
                   &TakeTargetPower});
  table.push_back({"curve", "FROM:TO:STEP|auto[:LARGEST]",
                   "power at the even trial sizes FROM, FROM+STEP, ... up to TO; auto: at the sizes the power curves "
                   "window draws, up to LARGEST or else a little past the largest --target-power answer",
                   "", &TakeCurve});
  table.push_back({"precision-trials", "T",
                   "trials per size for --target-power and --curve, 1 to " + std::to_string(PowerLimits::MostTrials),
                   std::to_string(PowerLimits::DefaultTrials), &TakePrecisionTrials});
  table.push_back({"max-hauls", "M",
                   "the largest trial size --target-power tries, " + std::to_string(SmallestEvaluatedSize) + " to " +
                       std::to_string(PowerLimits::MostHauls),
                   std::to_string(PowerLimits::DefaultMaxHauls), &TakeMaxHauls});
  // No default text, so resampling is asked for only when this option is given.
  table.push_back({"data-uncertainty", "B",
                   "with --target-power, how sure each size is: the search on B resamples of the data, 1 to " +
                       std::to_string(PowerLimits::MostResamples),
                   "", &TakeDataUncertainty});
  table.push_back({"table", "cells|target|curve|uncertainty|map|rate_map", "the table --format csv prints instead of the grid", "",
                   &TakeTable});
}

std::optional<std::string> PowerOptionsRefusal(const BatchOptions& options) {
  // Either --target-power or --curve counts as asking for power.
  const bool powerAsked = options.targetPower || options.curve;
  if (options.precisionTrials && !powerAsked) return "--precision-trials needs --target-power or --curve";
  if (options.maxHauls && !powerAsked) return "--max-hauls needs --target-power or --curve";
  if (options.dataUncertainty && !options.targetPower) return "--data-uncertainty needs --target-power";
  // Resampling needs observed hauls, so it is refused when the runs come from mean and variance.
  if (options.dataUncertainty && options.RunsFromMeanAndVariance()) {
    return "--data-uncertainty resamples observed hauls, not the data set of --mean and --var";
  }
  // Any --table needs CSV output. This is checked before each table's own needs, so "--table
  // curve" given with neither --format csv nor --curve reports the format.
  if (options.table && options.format != OutputFormat::Csv) return "--table needs --format csv";
  if (options.table == CsvTable::Target && !options.targetPower) return "--table target needs --target-power";
  if (options.table == CsvTable::Curve && !options.curve) return "--table curve needs --curve";
  if (options.table == CsvTable::Uncertainty && !options.dataUncertainty) {
    return "--table uncertainty needs --data-uncertainty";
  }
  return std::nullopt;
}

}  // namespace quorvel::batch
