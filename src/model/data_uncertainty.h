// SPDX-License-Identifier: GPL-3.0-or-later
// How sure the trial size is, given the observer data. The answer of the
// target search rests on a few dozen observed hauls; another sample from the
// same fishery would give another answer. The data set is resampled B
// times (data_resamples.h), each resample's data set is searched exactly as
// the data set itself is, and the spread of the answers is summed up per
// reduction (uncertainty_figures.h). The searches of all resamples run in
// lockstep and each size is evaluated for every resample that needs it in
// one pass over its draws (shared_cells.h); the answers are those of each
// search run alone, whatever the number of threads. Once the answers are
// in, the calibration (assurance_calibration.h) gives the sizes and the
// assurance read with its levels beside the plain ones.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/assurance_calibration.h"
#include "model/calibrated_figures.h"
#include "model/fields.h"
#include "model/haul_data.h"
#include "model/power_limits.h"
#include "model/power_target.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "model/uncertainty_figures.h"
#include "model/worker_pool.h"

namespace quorvel {

// The most hauls a data set may have for its uncertainty to be computed.
inline constexpr std::int32_t MostUncertaintyHauls = 100000;
inline constexpr std::string_view UncertaintyNeedsText =
    "Data uncertainty needs observed hauls with catches, no warning and at most 100000 hauls";
// Said where the calibrated figures are empty.
inline constexpr std::string_view CalibrationUndefinedText =
    "calibration is defined for the settings' tests on the independent design";

struct UncertaintyRequest {
  THaulData data;               // the data set as the last run left it
  bool warningShown = false;    // either warning label shows beside the data (DataWarningShown)
  TRunSettings settings;        // the reductions and the criterion
  TestKind test = TestKind::LowerLimit;
  std::int32_t resamples = PowerLimits::DefaultResamples;  // B, at least 1
  TargetPower target = 80;       // the target power, in percent, as written
  std::int32_t trials = PowerLimits::DefaultTrials;  // per evaluated size
  std::int32_t maxHauls = PowerLimits::DefaultMaxHauls;
  CalibrationSize calibration;  // J pseudo-fisheries of C resamples each

  bool operator==(const UncertaintyRequest&) const = default;
};

struct UncertaintyHooks {
  // Looked at on any thread before every piece of work; once true the
  // computation stops soon and reports nothing.
  std::function<bool()> cancelled;
  // Called on the computing thread each time more resamples are done (all
  // their reductions' searches ended): done of total.
  std::function<void(std::int32_t done, std::int32_t total)> resamplesDone;
  // Then, on the computing thread, the calibration's pseudo-fisheries done
  // of J: 0 as they start, then as they end.
  std::function<void(std::int32_t done, std::int32_t total)> pseudoFisheriesDone;
};

struct ReductionUncertainty {
  float effect = 0;
  TargetAnswer own;                     // the data set's own answer
  std::vector<ResampleAnswer> answers;  // resample 1 to B
  UncertaintyFigures figures;
  // Read with the calibration's levels; nothing where the calibration does
  // not apply.
  std::optional<CalibratedFigures> calibrated;
};

struct UncertaintyResult {
  // UncertaintyNeedsText when the data set cannot be resampled, and then
  // nothing else; "" otherwise.
  std::string error;
  std::vector<ReductionUncertainty> reductions;  // in the order of the settings' reductions
  // The pseudo-fisheries' u_j and the levels; nothing where the calibration
  // does not apply (CalibrationUndefinedText says why).
  std::optional<AssuranceCalibration> calibration = std::nullopt;
};

// The calibration ranks data sets by v / m^2, as the required size of the
// settings' tests on the independent design does, with the gear acting on
// whole hauls: it is defined for those studies alone. The one place that
// says which requests are.
bool CalibrationApplies(const UncertaintyRequest& request);

// True when a warning label shows beside the data.
bool DataWarningShown(const Fields& fields);

// Nothing when cancelled.
std::optional<UncertaintyResult> ComputeDataUncertainty(const UncertaintyRequest& request,
                                                        const UncertaintyHooks& hooks = {},
                                                        WorkerPool& pool = WorkerPool::Shared());

// The same answers the plain way: every resample's searches alone, one
// after another, each size evaluated by the power engine. The reference the
// shared way is checked and timed against.
UncertaintyResult ComputeDataUncertaintyOneByOne(const UncertaintyRequest& request);

}  // namespace quorvel
