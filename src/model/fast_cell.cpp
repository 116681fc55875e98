// SPDX-License-Identifier: GPL-3.0-or-later
// Trials are computed in blocks of Lanes by a draw kernel (see
// draw_kernels.h): each lane is one trial with its own seed, so the lanes'
// generator chains overlap instead of waiting on one another. This file
// plans a cell, spreads its blocks over the cores and makes the test of
// each trial in trial order: means are the serial loop's own roundings, a
// verdict that the exact sums make clear needs no standard error, and every
// other one goes through PassesTest as in the serial loop, which also
// raises its errors at the same trial.
#include "model/fast_cell.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <limits>
#include <vector>

#include "model/draw_kernels.h"
#include "model/worker_pool.h"
#include "stats/checked_arithmetic.h"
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
  std::int32_t lowestSum = 0;  // the range of sums the means are kept for
  std::vector<float> meanOfSum;
  // For quick verdicts: set only when SEDiff cannot raise in this cell.
  bool quickVerdicts = false;
  double inverseSpreadScale = 0;  // 1 / (n^2 (n - 1))
  double criticalTSquared = 0;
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

// Means are kept per possible sum when few sums are possible and the cell
// looks up more means (two a trial) than the table holds, each the serial
// loop's own rounding of sum / n: a cell of few trials, such as a point of
// a sensitivity map, divides each mean as it needs it instead. Quick
// verdicts are allowed when no sum can make SEDiff raise.
void BuildTestShortcuts(CellPlan& plan) {
  constexpr std::int64_t MostKeptMeans = 1 << 16;
  std::int64_t largestCatch = 0;
  for (std::int32_t slot = 1; slot <= plan.job->data->CatchHaulCount; ++slot) {
    largestCatch = std::max<std::int64_t>(largestCatch, std::abs(plan.job->data->HaulCatches[slot]));
  }
  const std::int64_t reach = largestCatch * std::max(plan.job->groupSize, plan.job->modifiedDraws);
  const double n = plan.job->groupSize;
  // SEDiff squares the sums: beyond LargestSquarableSum it raises, and must be called.
  plan.quickVerdicts = reach <= LargestSquarableSum;
  plan.inverseSpreadScale = 1.0 / (n * n * (n - 1));
  if (plan.job->test == TestKind::LowerLimit) {
    const double t = LowerLimitT(plan.job->groupSize);
    plan.criticalTSquared = t * t;
  }
  const std::int64_t lookups = 2 * static_cast<std::int64_t>(plan.job->trials);
  if (2 * reach + 1 > std::min(MostKeptMeans, lookups)) return;
  plan.lowestSum = static_cast<std::int32_t>(-reach);
  plan.meanOfSum.resize(static_cast<std::size_t>(2 * reach + 1));
  for (std::int64_t sum = -reach; sum <= reach; ++sum) {
    plan.meanOfSum[static_cast<std::size_t>(sum + reach)] =
        ToFloat(Divide(static_cast<long double>(sum), plan.job->groupSize));
  }
}

float MeanOf(const CellPlan& plan, std::int32_t sum) {
  if (!plan.meanOfSum.empty()) return plan.meanOfSum[static_cast<std::size_t>(sum - plan.lowestSum)];
  return ToFloat(Divide(sum, plan.job->groupSize));
}

// A verdict read from the exact sums: clearly met, clearly missed, or
// neither (SEDiff must decide).
struct QuickVerdict {
  bool met;
  bool missed;
};

// The test decided from the exact integer sums in double precision. SEDiff
// rounds its variances to float, so its result may differ from the exact
// one by a few parts in 10^7 (parts in 10^6 at the extremes of cancellation);
// only verdicts clear by a wider margin are trusted, the rest go to SEDiff.
QuickVerdict QuickVerdictOf(const CellPlan& plan, std::int32_t controlSum, std::int32_t controlSquares,
                            float controlMean, std::int32_t modifiedSum, std::int32_t modifiedSquares, float modifiedMean) {
  constexpr double Margin = 1e-3;
  const CellJob& job = *plan.job;
  const std::int64_t n = job.groupSize;
  // n^2 (n - 1) times the square of the standard error, exactly.
  const std::int64_t spread = n * (static_cast<std::int64_t>(controlSquares) + modifiedSquares) -
                              static_cast<std::int64_t>(controlSum) * controlSum -
                              static_cast<std::int64_t>(modifiedSum) * modifiedSum;
  const double seSquared = static_cast<double>(spread) * plan.inverseSpreadScale;
  double share, bound;
  if (job.test == TestKind::StandardError) {
    const double reduction = static_cast<double>(controlMean) * job.effect * job.criterion;
    // A reduction of 0 or less is never above a standard error.
    share = reduction > 0 ? reduction * reduction : -1;
    bound = seSquared;
  } else {
    const double gap = static_cast<double>(controlMean) - modifiedMean;  // positive when the test is made
    share = gap * gap;
    bound = plan.criticalTSquared * seSquared;
  }
  return {share > bound * (1 + Margin), share < bound * (1 - Margin)};
}

bool TrialSucceeds(const CellPlan& plan, std::int32_t controlSum, std::int32_t controlSquares,
                   std::int32_t modifiedSum, std::int32_t modifiedSquares) {
  const float modifiedMean = MeanOf(plan, modifiedSum);
  const float controlMean = MeanOf(plan, controlSum);
  const bool ahead = controlMean > modifiedMean;
  if (plan.quickVerdicts) {
    const QuickVerdict quick =
        QuickVerdictOf(plan, controlSum, controlSquares, controlMean, modifiedSum, modifiedSquares, modifiedMean);
    // Bitwise & on purpose: trials go either way at random, so branches on
    // these would be mispredicted half the time; && would bring them back.
    if (!(ahead & !quick.met & !quick.missed)) return ahead & quick.met;
  }
  return PassesTest(*plan.job, {controlSum, controlSquares}, controlMean, {modifiedSum, modifiedSquares}, modifiedMean);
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
        result.successes += TrialSucceeds(plan, sums.controlSum[lane], sums.controlSquares[lane],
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
  BuildTestShortcuts(plan);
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
