// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of a reduction and trial size for many data sets at once. Data
// sets with the same AllHauls meet exactly the same draws from the size's
// generator at seed 0 (the same ranges, the same stream); only the catch a
// haul number stands for differs. A data set's catch is a step function of
// the haul number, so a group's sums follow, for every data set, from how
// many of its draws fall below each haul number: one pass over a trial's
// draws, counting them by haul number, serves every data set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/haul_count_kernels.h"
#include "model/haul_data.h"
#include "model/run_settings.h"
#include "model/test_kind.h"
#include "model/trial_cell.h"
#include "model/trial_verdict.h"
#include "model/worker_pool.h"
#include "stats/random_jump.h"

namespace quorvel {

// What a cell gave: its successes, or the first failing trial's message.
struct CellResult {
  std::int32_t successes = 0;
  std::string error;

  bool operator==(const CellResult&) const = default;
};

class SharedCell {
 public:
  // The cell PowerCellJob builds for each data set, all with the first one's
  // AllHauls; the data sets must outlive this. The widest kernels up to the
  // one asked for count the draws (haul_count_kernels.h).
  SharedCell(std::vector<const THaulData*> dataSets, const TRunSettings& settings, TestKind test, float effect,
             std::int32_t hauls, std::int32_t trials, DrawKernel kernel = DrawKernel::Avx512VL);
  SharedCell(const SharedCell&) = delete;
  SharedCell& operator=(const SharedCell&) = delete;

  // Pieces of the work, each of which may run on any thread, at the same
  // time as the others.
  std::size_t Pieces() const { return pieces_; }
  // False when the cell is one the fast cell declines, or the data sets do
  // not share one stream of draws: each then runs alone, as a piece.
  bool Shared() const { return shared_; }
  void RunPiece(std::size_t piece);

  // Once every piece has run: for each data set, what CellSuccesses gives
  // for its cell alone, from a generator at seed 0.
  std::vector<CellResult> Results() const;

 private:
  struct PieceOutcome {
    std::int32_t successes = 0;
    bool failed = false;
    std::string error;
  };

  bool Shareable() const;
  void RunAlone(std::size_t dataSet);
  void RunTrials(std::size_t piece);

  std::vector<const THaulData*> dataSets_;
  TRunSettings settings_;
  TestKind test_;
  float effect_;
  std::int32_t hauls_;
  SharedCellKernels kernels_;
  CellJob job_;  // every data set's job but for its slots
  std::size_t pieces_ = 0;
  bool shared_ = false;
  // The shared pass: draws are counted by haul number up to lastCounted,
  // every later one in its row.
  std::uint32_t lastCounted_ = 0;
  std::vector<std::vector<SumStep>> steps_;  // per data set
  TrialVerdicts verdicts_;
  std::uint64_t drawsPerTrial_ = 0;
  AffineStep trialStep_;  // one trial's draws
  AffineStep blockStep_;  // Lanes trials' draws
  // Per piece, then per data set; per data set alone when not shared.
  std::vector<PieceOutcome> outcomes_;
};

// The cells of all data sets, their pieces spread over the pool.
std::vector<CellResult> SharedCellSuccesses(const std::vector<const THaulData*>& dataSets,
                                            const TRunSettings& settings, TestKind test, float effect,
                                            std::int32_t hauls, std::int32_t trials, WorkerPool& pool,
                                            DrawKernel kernel = DrawKernel::Avx512VL);

}  // namespace quorvel
