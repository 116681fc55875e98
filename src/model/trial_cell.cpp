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

}  // namespace

bool PassesTest(const CellJob& job, const GroupSums& control, float controlMean, const GroupSums& modified,
                float modifiedMean) {
  if (!(controlMean > modifiedMean)) return false;
  const std::int32_t n = job.groupSize;
  const float se = SEDiff(control.sumOfSquares, control.sum, n, modified.sumOfSquares, modified.sum, n);
  if (job.test == TestKind::StandardError) {
    // The expected reduction's share is compared as evaluated, never stored.
    return static_cast<long double>(controlMean) * job.effect * job.criterion > se;
  }
  return static_cast<long double>(controlMean) - static_cast<long double>(LowerLimitT(n)) * se > modifiedMean;
}

float LowerLimitT(std::int32_t n) { return StudentT(CheckedSub(CheckedMul(2, n), 2)); }

std::int32_t GroupSize(std::int32_t trialHauls) { return RoundToInt(Multiply(trialHauls, 0.5L)); }

bool ModifiedGroupDraws(float effect) { return effect <= LargestDrawnEffect; }

std::int32_t ModifiedRange(std::int32_t allHauls, float effect) {
  return RoundToInt(Divide(allHauls, Subtract(1.0L, effect)));
}

CellJob MakeCellJob(const TRunSettings& settings, const THaulData& data, int column, int row, TestKind test) {
  CellJob job;
  job.data = &data;
  job.controlRange = data.AllHauls;
  job.groupSize = GroupSize(settings.TrialHauls[row]);
  const float effect = settings.Effects[column];
  if (ModifiedGroupDraws(effect)) {
    job.modifiedRange = ModifiedRange(data.AllHauls, effect);
    job.modifiedDraws = job.groupSize;
  }
  job.trials = settings.TrialsPerCell;
  job.effect = effect;
  job.criterion = settings.Criterion;
  job.test = test;
  return job;
}

std::int32_t SerialCellSuccesses(const CellJob& job, Random& random) {
  std::int32_t successes = 0;
  for (std::int32_t trial = 0; trial < job.trials; ++trial) {
    GroupSums modified;
    DrawGroup(*job.data, job.modifiedDraws, job.modifiedRange, random, modified);
    const float modifiedMean = ToFloat(Divide(modified.sum, job.groupSize));
    GroupSums control;
    DrawGroup(*job.data, job.groupSize, job.controlRange, random, control);
    const float controlMean = ToFloat(Divide(control.sum, job.groupSize));
    if (PassesTest(job, control, controlMean, modified, modifiedMean)) successes = CheckedAdd(successes, 1);
  }
  return successes;
}

std::int32_t CellSuccesses(const CellJob& job, Random& random) {
  if (const std::optional<std::int32_t> successes = FastCellSuccesses(job, random)) return *successes;
  return SerialCellSuccesses(job, random);
}

}  // namespace quorvel
