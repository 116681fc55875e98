// SPDX-License-Identifier: GPL-3.0-or-later
// The quorvel-batch command line that writes a report again from the study
// attached to it: the study file by its attached name, and whatever else
// the report was computed with that a study does not hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::report {

struct ReproduceRequest {
  std::string studyName;   // empty: the report's default name
  std::string reportName;  // the report's own file name, without its folder
  // A run from mean and variance, with the texts typed; else from hauls.
  std::optional<std::string> mean, variance;
  std::int32_t runs = 1;
  std::optional<std::string> targetPower;  // as written
  std::optional<std::int32_t> precisionTrials;
  std::optional<std::int32_t> maxHauls;
  std::optional<std::string> curve;  // FROM:TO:STEP
  std::optional<std::int32_t> dataUncertainty;  // resamples
  std::optional<std::string> mapEffects;  // FROM:TO:STEP, whole percents
  std::optional<std::string> mapMeans, mapRatios;  // as written, joined by ","
  std::optional<std::string> haulsPerDay, costPerDay;
};

// One line, ending in a line end; arguments that a POSIX shell would split
// or expand are single-quoted.
std::string ReproduceCommand(const ReproduceRequest& request);

// An argument as a POSIX shell reads it back unchanged.
std::string ShellQuoted(const std::string& argument);

}  // namespace quorvel::report
