// SPDX-License-Identifier: GPL-3.0-or-later
// Trials run in blocks of Lanes, each lane one trial from its own first
// seed, as in the fast cell. A block's draws are counted by haul number
// once; each data set's sums then come from a few of those counts, and its
// verdicts from TrialVerdicts, so its share of the work does not grow with
// the trial size.
#include "model/shared_cells.h"

#include <algorithm>
#include <limits>

#include "model/power_engine.h"
#include "stats/messages.h"
#include "stats/random.h"
#include "stats/random_jump.h"
#include "stats/sample_stats.h"

namespace quorvel {

namespace {

// Trials per piece: enough to outweigh a piece's start, few enough that a
// cell of 5,000 trials spreads over the cores.
constexpr std::int64_t TrialsPerPiece = 32 * Lanes;

// The counts by haul number become counts below: row x then holds, per
// lane, the draws whose haul number is below x.
void CountsBelow(std::uint32_t last, std::uint32_t* rows) {
  std::uint32_t running[Lanes] = {};
  for (std::uint32_t x = 0; x <= last; ++x) {
    std::uint32_t* row = rows + static_cast<std::size_t>(x) * Lanes;
    for (int lane = 0; lane < Lanes; ++lane) {
      const std::uint32_t here = row[lane];
      row[lane] = running[lane];
      running[lane] += here;
    }
  }
}

}  // namespace

SharedCell::SharedCell(std::vector<const THaulData*> dataSets, const TRunSettings& settings, TestKind test,
                       float effect, std::int32_t hauls, std::int32_t trials, DrawKernel kernel)
    : dataSets_(std::move(dataSets)), settings_(settings), test_(test), effect_(effect), hauls_(hauls),
      kernels_(ChooseSharedCellKernels(kernel)) {
  if (dataSets_.empty()) return;
  job_ = PowerCellJob(*dataSets_.front(), settings_, test_, effect_, hauls_, trials);
  shared_ = Shareable();
  if (!shared_) {
    pieces_ = dataSets_.size();
    outcomes_.resize(pieces_);
    return;
  }
  std::int64_t largestCatch = 0;
  for (const THaulData* data : dataSets_) {
    largestCatch = std::max(largestCatch, LargestCatch(*data));
    lastCounted_ = std::max(lastCounted_, static_cast<std::uint32_t>(data->CatchHaulCount));
    // The catch of haul number x, and the 0 of every haul without catch.
    auto catchOf = [&](std::int32_t x) { return x < data->CatchHaulCount ? data->HaulCatches[x + 1] : 0; };
    std::vector<SumStep>& steps = steps_.emplace_back();
    for (std::int32_t x = 1; x <= data->CatchHaulCount; ++x) {
      const std::int32_t before = catchOf(x - 1), after = catchOf(x);
      if (before == after) continue;
      // A draw's catch is catchOf(0) plus the change at every step up to its
      // haul number, and the changes add up to -catchOf(0): what is left is
      // minus each change times the draws below its step.
      steps.push_back({static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(before - after),
                       static_cast<std::uint32_t>(before * before - after * after)});
    }
  }
  verdicts_ = TrialVerdicts(job_, largestCatch,
                            static_cast<std::int64_t>(job_.trials) * static_cast<std::int64_t>(dataSets_.size()), kernel);
  drawsPerTrial_ = static_cast<std::uint64_t>(job_.modifiedDraws) + static_cast<std::uint64_t>(job_.groupSize);
  trialStep_ = JumpStep(drawsPerTrial_);
  blockStep_ = JumpStep(drawsPerTrial_ * Lanes);
  pieces_ = static_cast<std::size_t>((job_.trials + TrialsPerPiece - 1) / TrialsPerPiece);
  outcomes_.resize(pieces_ * dataSets_.size());
}

// The fast cell's own conditions, for every data set: a group of two hauls
// or more whose sizes SEDiff can multiply, sums within 32 bits, slots the
// record holds; and one stream of draws for all.
bool SharedCell::Shareable() const {
  if (job_.trials <= 0 || job_.groupSize < 2 || job_.groupSize > LargestSquarableSum || job_.modifiedDraws < 0) {
    return false;
  }
  const std::int64_t mostDraws = std::max(job_.groupSize, job_.modifiedDraws);
  for (const THaulData* data : dataSets_) {
    if (data->AllHauls != job_.controlRange) return false;
    if (data->CatchHaulCount < 0 || data->CatchHaulCount > MaxCatchHauls) return false;
    const std::int64_t largest = LargestCatch(*data);
    if (largest * largest * mostDraws > std::numeric_limits<std::int32_t>::max()) return false;
  }
  return true;
}

void SharedCell::RunPiece(std::size_t piece) {
  if (shared_) {
    RunTrials(piece);
  } else {
    RunAlone(piece);
  }
}

void SharedCell::RunAlone(std::size_t dataSet) {
  const CellJob job = PowerCellJob(*dataSets_[dataSet], settings_, test_, effect_, hauls_, job_.trials);
  PieceOutcome& outcome = outcomes_[dataSet];
  try {
    Random random;
    outcome.successes = CellSuccesses(job, random);
  } catch (const Error& error) {
    outcome.failed = true;
    outcome.error = error.what();
  }
}

void SharedCell::RunTrials(std::size_t piece) {
  const std::int64_t begin = static_cast<std::int64_t>(piece) * TrialsPerPiece;
  const std::int64_t end = std::min<std::int64_t>(job_.trials, begin + TrialsPerPiece);
  LaneSeeds starts;
  starts[0] = JumpStep(static_cast<std::uint64_t>(begin) * drawsPerTrial_).Apply(0);
  for (int lane = 1; lane < Lanes; ++lane) starts[lane] = trialStep_.Apply(starts[lane - 1]);

  const std::size_t rows = static_cast<std::size_t>(lastCounted_ + 1) * Lanes;
  std::vector<std::uint32_t> modifiedBelow(rows), controlBelow(rows);
  PieceOutcome* outcomes = &outcomes_[piece * dataSets_.size()];
  BlockSums sums;
  for (std::int64_t block = begin; block < end; block += Lanes) {
    LaneSeeds seeds = starts;
    kernels_.countDraws(static_cast<std::uint32_t>(job_.modifiedRange), job_.modifiedDraws, lastCounted_, seeds,
                        modifiedBelow.data());
    kernels_.countDraws(static_cast<std::uint32_t>(job_.controlRange), job_.groupSize, lastCounted_, seeds,
                        controlBelow.data());
    CountsBelow(lastCounted_, modifiedBelow.data());
    CountsBelow(lastCounted_, controlBelow.data());
    const int lanes = static_cast<int>(std::min<std::int64_t>(Lanes, end - block));

    for (std::size_t set = 0; set < dataSets_.size(); ++set) {
      PieceOutcome& outcome = outcomes[set];
      if (outcome.failed) continue;  // the cell alone stops at its first error
      kernels_.laneSums(steps_[set].data(), steps_[set].size(), modifiedBelow.data(), controlBelow.data(), sums);
      try {
        outcome.successes += verdicts_.BlockSuccesses(sums, lanes);
      } catch (const Error& error) {
        outcome.failed = true;
        outcome.error = error.what();
      }
    }
    for (int lane = 0; lane < Lanes; ++lane) starts[lane] = blockStep_.Apply(starts[lane]);
  }
}

std::vector<CellResult> SharedCell::Results() const {
  std::vector<CellResult> results(dataSets_.size());
  if (!shared_) {
    for (std::size_t set = 0; set < results.size(); ++set) {
      results[set] = {outcomes_[set].successes, outcomes_[set].error};
    }
    return results;
  }
  for (std::size_t set = 0; set < results.size(); ++set) {
    // Pieces in trial order: the first failing one's error is the cell's.
    for (std::size_t piece = 0; piece < pieces_; ++piece) {
      const PieceOutcome& outcome = outcomes_[piece * dataSets_.size() + set];
      if (outcome.failed) {
        results[set] = {0, outcome.error};
        break;
      }
      results[set].successes += outcome.successes;
    }
  }
  return results;
}

std::vector<CellResult> SharedCellSuccesses(const std::vector<const THaulData*>& dataSets,
                                            const TRunSettings& settings, TestKind test, float effect,
                                            std::int32_t hauls, std::int32_t trials, WorkerPool& pool,
                                            DrawKernel kernel) {
  SharedCell cell(dataSets, settings, test, effect, hauls, trials, kernel);
  pool.ForEach(cell.Pieces(), [&](std::size_t piece) { cell.RunPiece(piece); });
  return cell.Results();
}

}  // namespace quorvel
