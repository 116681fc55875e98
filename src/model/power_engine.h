// SPDX-License-Identifier: GPL-3.0-or-later
// The power of a trial of any size, beside the grid: one cell computed
// exactly as the grid would compute it, from a generator of its own that
// starts at seed 0. The engine keeps a copy of the records it was given and
// never touches the program's generator or fields.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/cell_outcome.h"
#include "model/haul_data.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "model/trial_cell.h"

namespace quorvel {

// One evaluated trial size, or one grid cell, and how sure its power is:
// the figures the output forms write.
struct PowerEstimate {
  std::int64_t hauls = 0;
  std::int32_t trials = 0;
  std::int32_t successes = 0;
  double power = 0;  // 100 * successes / trials
  double low = 0;    // Wilson 95 % bounds, in percent
  double high = 0;
};

// The estimate of successes out of trials (trials at least 1). The power is
// worked out in double, as the forms write it; a cell's own text is worked
// out in the extended format (CellPercent), and the two are kept apart
// because rounding the extended quotient to a double can differ from the
// double quotient in the last bit.
PowerEstimate EstimateOf(std::int64_t hauls, std::int32_t successes, std::int32_t trials);
// The same for a grid cell; nothing when no trial ran.
std::optional<PowerEstimate> EstimateOf(const CellOutcome& outcome);

// The job of a cell of the given reduction and even trial size (at least 4)
// with the given trials, as the grid would build it; the data set must
// outlive the job.
CellJob PowerCellJob(const THaulData& data, const TRunSettings& settings, TestKind test, float effect,
                     std::int32_t hauls, std::int32_t trials);

class PowerEngine {
 public:
  // The data set, the criterion and the test as they stand; trials per
  // evaluated size, at least 1.
  PowerEngine(const THaulData& data, const TRunSettings& settings, TestKind test, std::int32_t trials);

  // Successful trials of a cell of the given reduction and even trial size
  // (at least 4). Raises the cell's own error, such as "Integer overflow".
  // Safe to call from several threads at once.
  std::int32_t Successes(float effect, std::int32_t hauls) const;

  std::int32_t Trials() const { return trials_; }

 private:
  THaulData data_;
  TRunSettings settings_;
  TestKind test_;
  std::int32_t trials_;
};

// Successful trials of the cell of a reduction and an even trial size, as
// PowerEngine::Successes gives them, or a stand-in for it; called from
// several threads at once, it may raise the cell's own error.
using CellSuccessesAt = std::function<std::int32_t(float effect, std::int32_t hauls)>;

}  // namespace quorvel
