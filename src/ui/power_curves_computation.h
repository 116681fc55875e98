// SPDX-License-Identifier: GPL-3.0-or-later
// What the power curves window computes, away from the window: for each
// reduction of the settings the trial size that reaches the target power,
// then the power at evenly spaced sizes up to a little beyond the largest
// answer. It works on its own copy of the records, so it may run on any
// thread while the windows go on; the program's generator is never used.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/haul_data.h"
#include "model/power_curve.h"
#include "model/power_target.h"
#include "model/run_settings.h"
#include "model/test_kind.h"

namespace quorvel::ui {

// The records a computation is made from, copied as they stood.
struct CurveRecords {
  THaulData data;
  TRunSettings settings;
  TestKind test = TestKind::LowerLimit;

  bool operator==(const CurveRecords&) const = default;
};

inline constexpr std::int32_t DefaultCurveTrials = 20000;
inline constexpr double DefaultTargetPower = 80;
// How far the target search goes when the user has not set the largest size.
inline constexpr std::int32_t DefaultSearchLimit = 20000;
// The most sizes drawn on one curve: enough for a smooth line, few enough to
// appear within seconds at the default trials.
inline constexpr int MostCurveSizes = 50;

struct CurveRequest {
  CurveRecords records;
  std::int32_t trials = DefaultCurveTrials;
  double target = DefaultTargetPower;
  std::int32_t largestSize = 0;  // 0: up to a little beyond the answers

  bool operator==(const CurveRequest&) const = default;
};

struct CurveAnswers {
  std::vector<float> effects;          // the four reductions, in their order
  std::vector<TargetAnswer> answers;   // one per reduction
  std::int32_t searchLimit = 0;        // the largest size the search tried
  std::int32_t range = 0;              // the sizes are drawn from 0 to this
  std::vector<std::int32_t> sizes;     // the sizes the curves are drawn at
};

// The search limit of a request: the largest size when set, else the default.
std::int32_t SearchLimitOf(const CurveRequest& request);

// The even sizes the curves are drawn at, at most MostCurveSizes of them:
// the smallest size, 4, so that each curve starts near the foot, the
// multiples of an even step below largest, and largest (taken down to even)
// so that the curves reach the end of the axis. 300 gives 4, 8, 16, ...
// 296, 300; 2000 gives 4, 42, 84, ... 1974, 2000; 98 gives 4, 6, ... 98.
std::vector<std::int32_t> CurveSizesUpTo(std::int32_t largest);
// Where the curves end: the largest size when it is set, else about an
// eighth beyond the largest answer reached, on a tick of the axis (the whole
// search range when no answer was reached). An answer of 842 gives 1000.
std::int32_t PlottedRange(const std::vector<TargetAnswer>& answers, std::int32_t largestSize,
                          std::int32_t searchLimit);
// The least of 1, 2 or 5 times a power of ten that cuts 0 to range into at
// most 10 parts: 340 gives 50, 2000 gives 200.
std::int32_t TickInterval(std::int32_t range);

// Thrown out of ComputeCurves when the cancel flag was raised.
struct CurvesCancelled {};

// Progress reports from the computing thread.
struct CurveProgress {
  // The answers, once every search has ended.
  std::function<void(const CurveAnswers&)> answersFound;
  // Curve points as they are computed, in the order of sizes.
  std::function<void(const std::vector<CurvePoint>&)> pointsFound;
  // Steps done of all, a step being one search or one size of the curves.
  std::function<void(int done, int total)> stepsDone;
};

// Searches, then the curves in small pieces, looking at the cancel flag
// between cells; returns the answers and all the points.
struct CurveResult {
  CurveAnswers answers;
  std::vector<CurvePoint> points;
};
CurveResult ComputeCurves(const CurveRequest& request, const std::atomic<bool>& cancel, const CurveProgress& progress);

}  // namespace quorvel::ui
