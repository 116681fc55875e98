// SPDX-License-Identifier: GPL-3.0-or-later
// Power beside the grid, for both programs: from the records as they stood,
// for each reduction of the settings the trial size that reaches a target
// power, power against trial size and how sure those sizes are given the
// observer data (data_uncertainty.h). A request says what is wanted and
// one driver computes it through the worker pool, reporting as it goes and
// stopping when asked. It works on its own copy of the records, so it may
// run on any thread while the windows go on; the program's generator is
// never used.
//
// A later kind of study of the same records (over resamples of the data set,
// or a map over two of the settings) is one more optional member of the
// request and of the result, and one more stage of the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/data_uncertainty.h"
#include "model/haul_data.h"
#include "model/power_curve.h"
#include "model/power_engine.h"
#include "model/power_limits.h"
#include "model/power_map.h"
#include "model/power_target.h"
#include "model/rate_map.h"
#include "model/run_settings.h"
#include "model/test_kind.h"

namespace quorvel {

// The records a study is computed from, copied as they stood.
struct PowerRecords {
  THaulData data;
  TRunSettings settings;
  TestKind test = TestKind::LowerLimit;

  bool operator==(const PowerRecords&) const = default;
};

inline constexpr double DefaultTargetPower = 80;

// For each reduction, the trial size that reaches `power` percent (above 0
// and below 100), searched up to maxHauls (an odd one taken down by one).
struct TargetRequest {
  TargetPower power = DefaultTargetPower;
  std::int32_t maxHauls = PowerLimits::DefaultMaxHauls;

  bool operator==(const TargetRequest&) const = default;
};

// A curve at the sizes listed, each an evaluated size, at most
// PowerLimits::MostExplicitCurveSizes of them.
struct ListedCurve {
  std::vector<std::int32_t> sizes;

  bool operator==(const ListedCurve&) const = default;
};

// A curve drawn from 0 to largestSize or, when that is 0, to a little beyond
// the target's answers, at sizes chosen for drawing (CurveSizesUpTo).
struct AutomaticCurve {
  std::int32_t largestSize = 0;

  bool operator==(const AutomaticCurve&) const = default;
};

using CurveRequest = std::variant<ListedCurve, AutomaticCurve>;

// The reduction x size map: power at each whole percent (1 to 99) and each
// evaluated size; with a target, also the least of the percents that
// reaches it at each size.
struct MapRequest {
  std::vector<std::int32_t> percents;
  std::vector<std::int32_t> sizes;

  bool operator==(const MapRequest&) const = default;
};

// The rate x dispersion map: the target's answers on the data set each mean
// and ratio of variance to mean build (both written with "."). It needs a
// target, whose power and largest size its searches take.
struct RateMapAxes {
  std::vector<std::string> means;
  std::vector<std::string> ratios;

  bool operator==(const RateMapAxes&) const = default;
};

// How sure each target answer is, given the observer data: the target's
// search, with its power, trials and largest size, run again on `resamples`
// resamples of the data set (1 to PowerLimits::MostResamples). Asked only
// beside a target.
struct DataUncertaintyRequest {
  std::int32_t resamples = PowerLimits::DefaultResamples;
  // Either warning label shows beside the data (DataWarningShown): such a
  // data set is not resampled.
  bool dataWarningShown = false;

  bool operator==(const DataUncertaintyRequest&) const = default;
};

struct PowerStudyRequest {
  PowerRecords records;
  std::int32_t trials = PowerLimits::DefaultTrials;  // per evaluated size
  std::optional<TargetRequest> target;
  std::optional<CurveRequest> curve;
  std::optional<DataUncertaintyRequest> dataUncertainty;
  std::optional<MapRequest> map;
  std::optional<RateMapAxes> rateMap;

  bool operator==(const PowerStudyRequest&) const = default;
};

// What the power curves window asks for: the target's answers, then curves
// up to the largest size when it is set (above 0; at least 4), which then
// also ends the search, else up to a little beyond the answers.
PowerStudyRequest TargetAndCurves(const PowerRecords& records, std::int32_t trials, const TargetPower& target,
                                  std::int32_t largestSize);

struct TargetReport {
  TargetPower target{0.0};
  std::int32_t trials = 0;
  std::int32_t maxHauls = 0;
  std::vector<float> effects;
  std::vector<TargetAnswer> answers;  // one per reduction
};

struct CurveReport {
  std::int32_t trials = 0;
  std::vector<float> effects;
  std::int32_t range = 0;  // the curve is drawn from 0 to this size
  std::vector<CurvePoint> points;
};

struct DataUncertaintyReport {
  std::int32_t resamples = 0;
  std::int32_t trials = 0;
  std::int32_t maxHauls = 0;
  // Its error is UncertaintyNeedsText when the data set cannot be
  // resampled; each reduction's own answer is the target's.
  UncertaintyResult result;
};

struct PowerStudyResult {
  std::optional<TargetReport> target;  // when asked for
  std::optional<CurveReport> curve;
  std::optional<DataUncertaintyReport> dataUncertainty;
  std::optional<PowerMap> map;
  std::optional<RateMap> rateMap;
};

// Computes the data uncertainty with the hooks given; nothing when cancelled.
using UncertaintyComputation =
    std::function<std::optional<UncertaintyResult>(const UncertaintyRequest&, const UncertaintyHooks&)>;

// All optional. The hooks are called on the computing thread, apart from
// `cancelled` and `successesAt`, which the pool's threads call too.
struct PowerStudyHooks {
  // Looked at before every cell; once true the study ends.
  std::function<bool()> cancelled;
  // Once every search has ended and before any curve point: the answers and
  // the curve's range.
  std::function<void(const PowerStudyResult&)> answersFound;
  // Curve points as they are computed, in the order of sizes.
  std::function<void(const std::vector<CurvePoint>&)> pointsFound;
  // Steps done of all, a step being one search, one size of the curve or
  // of the map, or one pair of the rate map.
  std::function<void(int done, int total)> stepsDone;
  // Resamples done of all, once the curve is complete: 0 of all as they
  // start, then as they end.
  std::function<void(int done, int total)> resamplesDone;
  // Then the calibration's pseudo-fisheries done of all: 0 of all as they
  // start, then as they end.
  std::function<void(int done, int total)> pseudoFisheriesDone;
  // The cells' successes, in place of the engine's, for the records' own
  // data set (not for the rate map's, which are built from its pairs).
  CellSuccessesAt successesAt;
  // The data uncertainty, in place of ComputeDataUncertainty.
  UncertaintyComputation dataUncertaintyAt;
};

// The searches in the order of the reductions, then the curve, the data
// uncertainty, the map and the rate map. A cell's error ends only its search
// or empties its point, with the cell's message; in a resample's search it
// leaves that resample out.
// Nothing when cancelled, and no hook is called once the cancel was seen.
// A request outside PowerLimits raises std::invalid_argument.
std::optional<PowerStudyResult> RunPowerStudy(const PowerStudyRequest& request, const PowerStudyHooks& hooks = {});

}  // namespace quorvel
