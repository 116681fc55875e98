// SPDX-License-Identifier: GPL-3.0-or-later
// The quorvel-batch command line that writes a report again from the study
// attached to it: the study file by its attached name, and whatever else
// the report was computed with that a study does not hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/field_units.h"
#include "model/power_study.h"

namespace quorvel::report {

struct DataOrigin;

struct ReproduceRequest {
  std::string studyName;   // empty: the report's default name
  std::string reportName;  // the report's own file name, without its folder
  // A run from mean and variance, with the texts typed; else from hauls.
  std::optional<std::string> mean, variance;
  std::int32_t runs = 1;
  std::optional<std::string> targetPower;  // as written
  std::optional<std::int32_t> precisionTrials;
  std::optional<std::int32_t> maxHauls;
  std::optional<std::string> curve;  // FROM:TO:STEP, auto or auto:LARGEST
  std::optional<std::int32_t> dataUncertainty;  // resamples
  std::optional<std::string> mapEffects;  // FROM:TO:STEP, whole percents
  std::optional<std::string> mapSizes;    // FROM:TO:STEP, when they are not the curve's
  std::optional<std::string> mapMeans, mapRatios;  // as written, joined by ","
  std::optional<std::string> haulsPerDay, costPerDay;
  // The observer file the study's counts came from, named in a line above
  // the command (the file itself is not carried).
  std::optional<std::string> dataFileName;
};

// Everything but the two names, from what the report was computed with: the
// data's origin, the presses of the run button, and each part the power
// study asked for with its trials, target and field units (trials and
// largest size only when they are not the defaults). The study's lists of
// sizes and percents are evenly spaced, as every program makes them.
ReproduceRequest ReproduceRequestOf(const PowerStudyRequest& study, const std::optional<FieldRates>& fieldRates,
                                    const DataOrigin& origin, std::int32_t runs);

// One line, ending in a line end, after the line naming the data file when
// there is one; arguments that a POSIX shell would split or expand are
// single-quoted.
std::string ReproduceCommand(const ReproduceRequest& request);

// An argument as a POSIX shell reads it back unchanged.
std::string ShellQuoted(const std::string& argument);

}  // namespace quorvel::report
