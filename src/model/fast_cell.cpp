// SPDX-License-Identifier: GPL-3.0-or-later
// Trials are computed in blocks of Lanes by a draw kernel (see
// draw_kernels.h): each lane is one trial with its own seed, so the lanes'
// generator chains overlap instead of waiting on one another. This file
// plans a cell, spreads its blocks over the cores and makes the test of
// each trial in trial order (trial_verdict.h), which raises its errors at
// the same trial as the serial loop.
#include "model/fast_cell.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <vector>

#include "model/draw_kernels.h"
#include "model/trial_verdict.h"
#include "model/worker_pool.h"
#include "stats/random_jump.h"
#include "stats/sample_stats.h"

namespace quorvel {

namespace {

// Cells with fewer draws than this stay on the calling thread alone.
constexpr std::uint64_t LeastDrawsToShare = 1u << 18;
// Pieces per thread, so that a busy core does not hold the other one up.
constexpr std::uint64_t PiecesPerThread = 8;

struct CellPlan {
  const CellJob* job = nullptr;
  TrialDraws draws;
  std::uint64_t drawsPerTrial = 0;
  AffineStep trialStep;  // one trial's draws
  AffineStep blockStep;  // Lanes trials' draws
  std::uint32_t firstSeed = 0;
  TrialVerdicts verdicts;
  BlockKernel kernel = nullptr;
  DrawKernel kernelKind = DrawKernel::Portable;
};

struct PieceResult {
  std::int32_t successes = 0;
  std::int64_t failedTrial = -1;
  std::exception_ptr error;
};

void BuildSteps(const THaulData& data, CatchSteps& steps) {
  const std::int32_t catchHauls = std::max<std::int32_t>(data.CatchHaulCount, 0);
  steps.catchHauls = static_cast<std::uint32_t>(catchHauls);
  auto catchOf = [&](std::int32_t haul) { return haul < catchHauls ? data.HaulCatches[haul + 1] : 0; };
  for (std::int32_t haul = 0; haul <= catchHauls; ++haul) {
    steps.catchOf[haul] = catchOf(haul);
    steps.squareOf[haul] = catchOf(haul) * catchOf(haul);
  }
  steps.baseCatch = catchOf(0);
  steps.baseSquare = steps.baseCatch * steps.baseCatch;
  for (std::int32_t haul = 1; haul <= catchHauls; ++haul) {
    const std::int32_t before = catchOf(haul - 1), after = catchOf(haul);
    if (before == after) continue;
    steps.first[steps.count] = static_cast<std::uint32_t>(haul);
    steps.catchDelta[steps.count] = after - before;
    steps.squareDelta[steps.count] = after * after - before * before;
    ++steps.count;
  }
}

GroupDraws PlanGroup(const CatchSteps& steps, std::int32_t range, std::int32_t draws) {
  GroupDraws group;
  group.range = static_cast<std::uint32_t>(range);
  group.draws = draws;
  while (group.steps < steps.count && steps.first[group.steps] < group.range) ++group.steps;
  for (int j = 0; j < std::min(group.steps, MaxCountedSteps); ++j) {
    group.lowestSeed[j] = LeastSeedReaching(steps.first[j], group.range);
  }
  return group;
}

// The largest catch a cell can meet, squared and times the draws of a
// group, must stay within the 32-bit sums. The group size is squarable too:
// SEDiff multiplies the two sizes, which would raise beyond it.
bool FastPathFits(const CellJob& job) {
  if (job.data == nullptr || job.trials <= 0) return false;
  if (job.groupSize < 2 || job.groupSize > LargestSquarableSum) return false;
  if (job.modifiedDraws < 0) return false;
  if (job.data->CatchHaulCount > MaxCatchHauls) return false;
  std::int64_t largestSquare = 0;
  for (std::int32_t slot = 1; slot <= job.data->CatchHaulCount; ++slot) {
    const std::int64_t c = job.data->HaulCatches[slot];
    largestSquare = std::max(largestSquare, c * c);
  }
  const std::int64_t mostDraws = std::max(job.groupSize, job.modifiedDraws);
  return largestSquare * mostDraws <= std::numeric_limits<std::int32_t>::max();
}

// Trials [begin, end) in blocks of Lanes; stops at the first error.
void RunPiece(const CellPlan& plan, std::int64_t begin, std::int64_t end, PieceResult& result) {
  LaneSeeds starts, seeds;
  starts[0] = JumpStep(static_cast<std::uint64_t>(begin) * plan.drawsPerTrial).Apply(plan.firstSeed);
  for (int lane = 1; lane < Lanes; ++lane) starts[lane] = plan.trialStep.Apply(starts[lane - 1]);
  BlockSums sums;
  std::int64_t trial = begin;
  try {
    for (std::int64_t block = begin; block < end; block += Lanes) {
      seeds = starts;
      plan.kernel(plan.draws, seeds, sums);
      for (int lane = 0; lane < Lanes && block + lane < end; ++lane) {
        trial = block + lane;
        result.successes += plan.verdicts.Succeeds(sums.controlSum[lane], sums.controlSquares[lane],
                                                   sums.modifiedSum[lane], sums.modifiedSquares[lane]);
      }
      for (int lane = 0; lane < Lanes; ++lane) starts[lane] = plan.blockStep.Apply(starts[lane]);
    }
  } catch (...) {
    result.failedTrial = trial;
    result.error = std::current_exception();
  }
}

// Falls back from the kernel asked for to the best one the processor has.
bool PlanCell(const CellJob& job, const Random& random, DrawKernel kernel, CellPlan& plan) {
  if (!FastPathFits(job)) return false;
  plan.job = &job;
  BuildSteps(*job.data, plan.draws.steps);
  plan.draws.modified = PlanGroup(plan.draws.steps, job.modifiedRange, job.modifiedDraws);
  plan.draws.control = PlanGroup(plan.draws.steps, job.controlRange, job.groupSize);
  plan.drawsPerTrial = static_cast<std::uint64_t>(job.modifiedDraws) + static_cast<std::uint64_t>(job.groupSize);
  plan.trialStep = JumpStep(plan.drawsPerTrial);
  plan.blockStep = JumpStep(plan.drawsPerTrial * Lanes);
  plan.firstSeed = random.Seed();
  plan.verdicts = TrialVerdicts(job, LargestCatch(*job.data), job.trials);
  const ChosenKernel chosen = ChooseKernel(plan.draws, kernel);
  plan.kernel = chosen.run;
  plan.kernelKind = chosen.kind;
  return true;
}

std::int32_t RunPlan(const CellPlan& plan, Random& random, bool callingThreadOnly) {
  const std::int64_t trials = plan.job->trials;
  const std::uint64_t totalDraws = static_cast<std::uint64_t>(trials) * plan.drawsPerTrial;
  WorkerPool* pool = nullptr;
  std::int64_t pieces = 1;
  if (!callingThreadOnly && totalDraws >= LeastDrawsToShare) {
    pool = &WorkerPool::Shared();
    pieces = std::min<std::int64_t>(pool->Threads() * PiecesPerThread, (trials + Lanes - 1) / Lanes);
  }
  // Pieces start on a block boundary so that only the last one is short.
  const std::int64_t blocks = (trials + Lanes - 1) / Lanes;
  const std::int64_t blocksPerPiece = (blocks + pieces - 1) / pieces;
  pieces = (blocks + blocksPerPiece - 1) / blocksPerPiece;
  std::vector<PieceResult> results(static_cast<std::size_t>(pieces));
  auto runPiece = [&](std::size_t piece) {
    const std::int64_t begin = static_cast<std::int64_t>(piece) * blocksPerPiece * Lanes;
    RunPiece(plan, begin, std::min(trials, begin + blocksPerPiece * Lanes), results[piece]);
  };
  if (pool != nullptr) {
    pool->ForEach(results.size(), runPiece);
  } else {
    for (std::size_t piece = 0; piece < results.size(); ++piece) runPiece(piece);
  }

  std::int32_t successes = 0;
  for (const PieceResult& result : results) {
    if (result.error) {
      // The serial loop stops right after the failing trial's draws.
      JumpAhead(random, static_cast<std::uint64_t>(result.failedTrial + 1) * plan.drawsPerTrial);
      std::rethrow_exception(result.error);
    }
    successes += result.successes;
  }
  JumpAhead(random, totalDraws);
  return successes;
}

}  // namespace

std::optional<std::int32_t> FastCellSuccesses(const CellJob& job, Random& random) {
  CellPlan plan;
  if (!PlanCell(job, random, DrawKernel::Avx512VL, plan)) return std::nullopt;
  return RunPlan(plan, random, false);
}

std::optional<std::int32_t> FastCellSuccessesWith(DrawKernel kernel, const CellJob& job, Random& random) {
  CellPlan plan;
  if (!PlanCell(job, random, kernel, plan) || plan.kernelKind != kernel) return std::nullopt;
  return RunPlan(plan, random, true);
}

}  // namespace quorvel
