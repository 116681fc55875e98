// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sensitivity_source.h"

#include "model/map_hooks.h"
#include "model/power_engine.h"

namespace quorvel::ui {

namespace {

MapHooks HooksOf(const std::atomic<bool>& cancel, const std::function<void(int, int)>& progress) {
  MapHooks hooks;
  hooks.cancel = &cancel;
  if (progress) {
    hooks.progress = [progress](std::size_t done, std::size_t total) {
      progress(static_cast<int>(done), static_cast<int>(total));
    };
  }
  return hooks;
}

}  // namespace

std::optional<std::string> PowerMapRangesRefusal(const std::vector<std::int32_t>& percents,
                                                 const std::vector<std::int32_t>& sizes) {
  return PowerMapRefusal(PowerMapRequest{percents, sizes, std::nullopt});
}

std::optional<std::string> RateMapAxesRefusal(const std::vector<std::string>& means,
                                              const std::vector<std::string>& ratios) {
  RateMapRequest request;
  request.means = means;
  request.ratios = ratios;
  return RateMapRefusal(request);
}

std::optional<PowerMap> ComputeSensitivityMap(const SensitivityRequest& request,
                                              const std::vector<std::int32_t>& percents,
                                              const std::vector<std::int32_t>& sizes, const std::atomic<bool>& cancel,
                                              const std::function<void(int, int)>& progress) {
  const PowerEngine engine(request.records.data, request.records.settings, request.records.test, request.trials);
  PowerMapRequest asked{percents, sizes, request.target.Nearest()};
  try {
    return ComputePowerMap(engine, asked, HooksOf(cancel, progress));
  } catch (const MapCancelled&) {
    return std::nullopt;
  }
}

std::optional<RateMap> ComputeSensitivityRateMap(const SensitivityRequest& request,
                                                 const std::vector<std::string>& means,
                                                 const std::vector<std::string>& ratios,
                                                 const std::atomic<bool>& cancel,
                                                 const std::function<void(int, int)>& progress) {
  RateMapRequest asked;
  asked.means = means;
  asked.ratios = ratios;
  asked.target = request.target.Nearest();
  asked.maxHauls = request.maxHauls;
  try {
    return ComputeRateMap(asked, request.records.settings, request.records.test, request.trials,
                          HooksOf(cancel, progress));
  } catch (const MapCancelled&) {
    return std::nullopt;
  }
}

}  // namespace quorvel::ui
