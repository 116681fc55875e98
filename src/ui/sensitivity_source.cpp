// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sensitivity_source.h"

#include <utility>

namespace quorvel::ui {

namespace {

// The cancel flag is captured by reference and read on each poll, so it must outlive the study and
// can be set from another thread while it runs; the progress function is copied into the hooks.
PowerStudyHooks HooksOf(const std::atomic<bool>& cancel, const std::function<void(int, int)>& progress) {
  PowerStudyHooks hooks;
  hooks.cancelled = [&cancel] { return cancel.load(); };
  hooks.stepsDone = progress;
  return hooks;
}

}  // namespace

// Only records, trials and the target with its most hauls go into the study; the test's display
// name stays in the request for pictures.
PowerStudyRequest StudyOf(const SensitivityRequest& request) {
  PowerStudyRequest asked;
  asked.records = request.records;
  asked.trials = request.trials;
  asked.target = TargetRequest{request.target, request.maxHauls};
  return asked;
}

std::optional<std::string> PowerMapRangesRefusal(const std::vector<std::int32_t>& percents,
                                                 const std::vector<std::int32_t>& sizes) {
  // The refusal is asked with the ranges alone and no third part, so only the percents and sizes
  // are judged.
  return PowerMapRefusal(PowerMapRequest{percents, sizes, std::nullopt});
}

std::optional<std::string> RateMapAxesRefusal(const std::vector<std::string>& means,
                                              const std::vector<std::string>& ratios) {
  // Only the two axes are filled; every other member of the request keeps its default.
  RateMapRequest request;
  request.means = means;
  request.ratios = ratios;
  return RateMapRefusal(request);
}

std::optional<PowerMap> ComputeSensitivityMap(const SensitivityRequest& request,
                                              const std::vector<std::int32_t>& percents,
                                              const std::vector<std::int32_t>& sizes, const std::atomic<bool>& cancel,
                                              const std::function<void(int, int)>& progress) {
  // The map is added to the same study that StudyOf builds, so the map's target comes from that
  // study.
  PowerStudyRequest asked = StudyOf(request);
  asked.map = MapRequest{percents, sizes};
  std::optional<PowerStudyResult> result = RunPowerStudy(asked, HooksOf(cancel, progress));
  // An empty result means the study was cancelled; a refusal arrives as an exception, not as an
  // empty result.
  if (!result) return std::nullopt;
  return std::move(result->map);
}

std::optional<RateMap> ComputeSensitivityRateMap(const SensitivityRequest& request,
                                                 const std::vector<std::string>& means,
                                                 const std::vector<std::string>& ratios,
                                                 const std::atomic<bool>& cancel,
                                                 const std::function<void(int, int)>& progress) {
  // The rate map's axes are added in place of a size map, with the same hooks.
  PowerStudyRequest asked = StudyOf(request);
  asked.rateMap = RateMapAxes{means, ratios};
  std::optional<PowerStudyResult> result = RunPowerStudy(asked, HooksOf(cancel, progress));
  if (!result) return std::nullopt;
  return std::move(result->rateMap);
}

}  // namespace quorvel::ui
