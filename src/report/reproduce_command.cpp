// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/reproduce_command.h"

#include <vector>

#include "report/report_document.h"

namespace quorvel::report {

std::string ShellQuoted(const std::string& argument) {
  const bool plain = !argument.empty() && argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                     "0123456789-_.,:/=+@%") == std::string::npos;
  if (plain) return argument;
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReproduceCommand(const ReproduceRequest& request) {
  std::vector<std::string> arguments{"quorvel-batch", "--study", StudyAttachmentName};
  const auto add = [&arguments](const std::string& option, const std::string& value) {
    arguments.push_back("--" + option);
    arguments.push_back(value);
  };
  if (request.mean && request.variance) {
    add("mean", *request.mean);
    add("var", *request.variance);
  }
  if (request.runs != 1) add("runs", std::to_string(request.runs));
  if (request.targetPower) add("target-power", *request.targetPower);
  if (request.curve) add("curve", *request.curve);
  if (request.precisionTrials) add("precision-trials", std::to_string(*request.precisionTrials));
  if (request.maxHauls) add("max-hauls", std::to_string(*request.maxHauls));
  if (request.dataUncertainty) add("data-uncertainty", std::to_string(*request.dataUncertainty));
  if (request.mapEffects) add("map-effects", *request.mapEffects);
  if (request.mapMeans) add("map-means", *request.mapMeans);
  if (request.mapRatios) add("map-ratios", *request.mapRatios);
  if (request.haulsPerDay) add("hauls-per-day", *request.haulsPerDay);
  if (request.costPerDay) add("cost-per-day", *request.costPerDay);
  if (!request.studyName.empty()) add("study-name", request.studyName);
  add("report", request.reportName);
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + ShellQuoted(argument);
  return line + "\n";
}

}  // namespace quorvel::report
