// SPDX-License-Identifier: GPL-3.0-or-later
// The serial reference loop of one grid cell: every draw in the order the
// run defines, every sum in checked integers, every mean held as a float.
#include "model/trial_cell.h"

#include "model/fast_cell.h"
#include "stats/checked_arithmetic.h"
#include "stats/sample_stats.h"
#include "stats/student_t.h"

namespace quorvel {

namespace {
// The threshold is held as a float, like the effect, so that 99 % counts.
constexpr float LargestDrawnEffect = 0.99f;

struct GroupSums {
  std::int32_t sum = 0;
  std::int32_t sumOfSquares = 0;
};

// Draws hauls with replacement from a range of haul numbers; a number beyond
// the hauls that caught anything is a haul without catch.
void DrawGroup(const THaulData& data, std::int32_t draws, std::int32_t range, Random& random, GroupSums& group) {
  for (std::int32_t draw = 0; draw < draws; ++draw) {
    const std::uint32_t haul = random.Below(static_cast<std::uint32_t>(range));
    if (static_cast<std::int64_t>(haul) < data.CatchHaulCount) {
      const std::int32_t catch_ = data.HaulCatches[haul + 1];
      group.sum = CheckedAdd(group.sum, catch_);
      group.sumOfSquares = CheckedAdd(group.sumOfSquares, CheckedMul(catch_, catch_));
    }
  }
}

bool TrialSucceeds(const CellJob& job, const GroupSums& control, float controlMean, const GroupSums& modified,
                   float modifiedMean) {
  if (!(controlMean > modifiedMean)) return false;
  const float se = SEDiff(control.sumOfSquares, control.sum, job.n, modified.sumOfSquares, modified.sum, job.n);
  if (job.testKind == 0) {
    // The expected reduction's share is compared as evaluated, never stored.
    return static_cast<long double>(controlMean) * job.effect * job.criterion > se;
  }
  const float t = StudentT(CheckedSub(CheckedMul(2, job.n), 2));
  return static_cast<long double>(controlMean) - static_cast<long double>(t) * se > modifiedMean;
}

}  // namespace

std::int32_t GroupSize(std::int32_t trialHauls) { return RoundToInt(Multiply(trialHauls, 0.5L)); }

bool ModifiedGroupDraws(float effect) { return effect <= LargestDrawnEffect; }

std::int32_t ModifiedRange(std::int32_t allHauls, float effect) {
  return RoundToInt(Divide(allHauls, Subtract(1.0L, effect)));
}

std::int32_t SerialCellSuccesses(const CellJob& job, Random& random) {
  std::int32_t successes = 0;
  for (std::int32_t trial = 0; trial < job.trials; ++trial) {
    GroupSums modified;
    DrawGroup(*job.data, job.modifiedDraws, job.modifiedRange, random, modified);
    const float modifiedMean = ToFloat(Divide(modified.sum, job.n));
    GroupSums control;
    DrawGroup(*job.data, job.n, job.allHauls, random, control);
    const float controlMean = ToFloat(Divide(control.sum, job.n));
    if (TrialSucceeds(job, control, controlMean, modified, modifiedMean)) successes = CheckedAdd(successes, 1);
  }
  return successes;
}

std::int32_t CellSuccesses(const CellJob& job, Random& random) {
  if (const std::optional<std::int32_t> successes = FastCellSuccesses(job, random)) return *successes;
  return SerialCellSuccesses(job, random);
}

}  // namespace quorvel
