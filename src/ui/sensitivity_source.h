// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Sensitivity tab gets its maps from: requests of the study
// service for the records as they stood, the trials per size and the
// target, computed on the calling thread and stopped by the cancel flag.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/power_map.h"
#include "model/power_study.h"
#include "model/power_target.h"
#include "model/rate_map.h"

namespace quorvel::ui {

struct SensitivityRequest {
  PowerRecords records;
  std::int32_t trials = 0;
  TargetPower target = DefaultTargetPower;
  std::int32_t maxHauls = PowerLimits::DefaultMaxHauls;
  std::string test;  // the test as the main window names it, for pictures
};

// The study of the records with the target's searches, which the maps take
// their target from; a map is one more part of it.
PowerStudyRequest StudyOf(const SensitivityRequest& request);

// Why the ranges cannot make a map, in plain words, or nothing.
std::optional<std::string> PowerMapRangesRefusal(const std::vector<std::int32_t>& percents,
                                                 const std::vector<std::int32_t>& sizes);
std::optional<std::string> RateMapAxesRefusal(const std::vector<std::string>& means,
                                              const std::vector<std::string>& ratios);

// Nothing when cancelled; a refused request raises std::invalid_argument.
std::optional<PowerMap> ComputeSensitivityMap(const SensitivityRequest& request,
                                              const std::vector<std::int32_t>& percents,
                                              const std::vector<std::int32_t>& sizes, const std::atomic<bool>& cancel,
                                              const std::function<void(int done, int total)>& progress);
std::optional<RateMap> ComputeSensitivityRateMap(const SensitivityRequest& request,
                                                 const std::vector<std::string>& means,
                                                 const std::vector<std::string>& ratios,
                                                 const std::atomic<bool>& cancel,
                                                 const std::function<void(int done, int total)>& progress);

}  // namespace quorvel::ui
