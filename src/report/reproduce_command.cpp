// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/reproduce_command.h"

#include <vector>

#include "io/power_forms.h"
#include "report/report_contents.h"
#include "report/report_document.h"
#include "stats/decimal_digits.h"

namespace quorvel::report {

namespace {

// FROM:TO:STEP for evenly spaced values; one value takes `oneStep`.
std::string RangeText(const std::vector<std::int32_t>& values, std::int32_t oneStep) {
  // The step is read from the first two values alone, so the list must be evenly spaced and not
  // empty. {10, 20, 30} gives "10:30:10", and a lone {5} with oneStep 2 gives "5:5:2".
  const std::int32_t step = values.size() > 1 ? values[1] - values[0] : oneStep;
  return std::to_string(values.front()) + ":" + std::to_string(values.back()) + ":" + std::to_string(step);
}

std::string CurveText(const CurveRequest& curve) {
  if (const auto* listed = std::get_if<ListedCurve>(&curve)) return RangeText(listed->sizes, 2);
  const std::int32_t largest = std::get<AutomaticCurve>(curve).largestSize;
  // A zero or negative largest size leaves the bare "auto".
  return largest > 0 ? "auto:" + std::to_string(largest) : "auto";
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string text;
  // A comma goes only between parts: {"0.5", "2"} gives "0.5,2", and an empty list gives "".
  for (const std::string& part : texts) text += (text.empty() ? "" : ",") + part;
  return text;
}

}  // namespace

ReproduceRequest ReproduceRequestOf(const PowerStudyRequest& study, const std::optional<FieldRates>& fieldRates,
                                    const DataOrigin& origin, std::int32_t runs) {
  ReproduceRequest request;
  // Only data built from a mean and variance puts figures on the command line. An observer file is
  // only named. Typed counts and study files add nothing, as the attached study already holds the
  // counts.
  if (origin.kind == DataOrigin::Kind::MeanAndVariance) {
    request.mean = origin.mean;
    request.variance = origin.variance;
  } else if (origin.kind == DataOrigin::Kind::ObserverFile) {
    request.dataFileName = origin.fileName;
  }
  request.runs = runs;
  if (study.target) {
    request.targetPower = io::TargetPowerText(study.target->power);
    // A target at the default hauls leaves maxHauls unset, so no --max-hauls is written.
    if (study.target->maxHauls != PowerLimits::DefaultMaxHauls) request.maxHauls = study.target->maxHauls;
  }
  if (study.curve) request.curve = CurveText(*study.curve);
  // Trials are passed on only when a target or a curve uses them; otherwise precisionTrials stays
  // unset whatever the study holds.
  if ((study.target || study.curve) && study.trials != PowerLimits::DefaultTrials) {
    request.precisionTrials = study.trials;
  }
  if (study.dataUncertainty) request.dataUncertainty = study.dataUncertainty->resamples;
  if (study.map && !study.map->percents.empty() && !study.map->sizes.empty()) {
    request.mapEffects = RangeText(study.map->percents, 1);
    const auto* listed = study.curve ? std::get_if<ListedCurve>(&*study.curve) : nullptr;
    // Map sizes are written only when there is no listed curve with exactly the same sizes; an
    // automatic curve always forces them.
    if (!listed || listed->sizes != study.map->sizes) request.mapSizes = RangeText(study.map->sizes, 2);
  }
  if (study.rateMap) {
    request.mapMeans = Joined(study.rateMap->means);
    request.mapRatios = Joined(study.rateMap->ratios);
  }
  // Field rates are written only together with a target; without one they are dropped.
  if (fieldRates && study.target) {
    request.haulsPerDay = PlainText(fieldRates->haulsPerDay);
    if (fieldRates->costPerDay) request.costPerDay = PlainText(*fieldRates->costPerDay);
  }
  return request;
}

std::string ShellQuoted(const std::string& argument) {
  // An argument made only of these characters passes unquoted. An empty one is never plain, so it
  // still appears as ''.
  const bool plain = !argument.empty() && argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                     "0123456789-_.,:/=+@%") == std::string::npos;
  if (plain) return argument;
  std::string quoted = "'";
  // Each single quote ends the quoted run, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReproduceCommand(const ReproduceRequest& request) {
  std::vector<std::string> arguments{"quorvel-batch", "--study", StudyAttachmentName};
  const auto add = [&arguments](const std::string& option, const std::string& value) {
    arguments.push_back("--" + option);
    arguments.push_back(value);
  };
  // --mean and --var are added only as a pair; a request with just one of them writes neither.
  if (request.mean && request.variance) {
    add("mean", *request.mean);
    add("var", *request.variance);
  }
  // One run is the default and adds no option.
  if (request.runs != 1) add("runs", std::to_string(request.runs));
  if (request.targetPower) add("target-power", *request.targetPower);
  if (request.curve) add("curve", *request.curve);
  if (request.precisionTrials) add("precision-trials", std::to_string(*request.precisionTrials));
  if (request.maxHauls) add("max-hauls", std::to_string(*request.maxHauls));
  if (request.dataUncertainty) add("data-uncertainty", std::to_string(*request.dataUncertainty));
  if (request.mapEffects) add("map-effects", *request.mapEffects);
  if (request.mapSizes) add("map-sizes", *request.mapSizes);
  if (request.mapMeans) add("map-means", *request.mapMeans);
  if (request.mapRatios) add("map-ratios", *request.mapRatios);
  if (request.haulsPerDay) add("hauls-per-day", *request.haulsPerDay);
  if (request.costPerDay) add("cost-per-day", *request.costPerDay);
  if (!request.studyName.empty()) add("study-name", request.studyName);
  // --report is always added, last, even when reportName is empty.
  add("report", request.reportName);
  std::string line;
  // Every argument, the program's name included, passes through ShellQuoted, and the arguments are
  // joined by single spaces.
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + ShellQuoted(argument);
  if (request.dataFileName) {
    // The data file's line begins with "#", so a shell given both lines treats it as a comment and
    // runs only the command.
    return "# The data came from " + *request.dataFileName + "; the study holds the counts it gave.\n" + line + "\n";
  }
  return line + "\n";
}

}  // namespace quorvel::report
