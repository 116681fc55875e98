// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/data_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "model/data_resamples.h"
#include "model/lockstep_searches.h"
#include "model/power_engine.h"
#include "model/shared_cells.h"
#include "stats/messages.h"

namespace quorvel {

namespace {

bool CanResample(const UncertaintyRequest& request) {
  // A shown warning, no haul with catches, or more than MostUncertaintyHauls hauls rules out
  // resampling; each resample takes AllHauls draws.
  return !request.warningShown && request.data.CatchHaulCount >= 1 && request.data.AllHauls <= MostUncertaintyHauls;
}

std::vector<float> EffectsOf(const TRunSettings& settings) {
  // Effects index 0 is unused, so reduction k here is Effects[k + 1].
  return std::vector<float>(settings.Effects.begin() + 1, settings.Effects.end());
}

// A resample's data set, or why it has none: more hauls with catches than
// the record holds (no message), or the rebuild's error.
struct Resample {
  // Empty when more hauls have catches than the record holds, or when the rebuild raised.
  std::optional<THaulData> data;
  // The rebuild's message; empty when there was none.
  std::string error;
};

// The order follows ResampleCounts, so index b is always the same resample on every path.
std::vector<Resample> Resamples(const UncertaintyRequest& request) {
  std::vector<Resample> resamples;
  for (const CatchCounts& counts : ResampleCounts(request.data, request.resamples)) {
    Resample& resample = resamples.emplace_back();
    // Each resample catches its own rebuild error, so one failing resample does not stop the rest.
    try {
      resample.data = DataSetFromCounts(counts, request.data.AllHauls);
    } catch (const Error& error) {
      resample.error = error.what();
    }
  }
  return resamples;
}

ResampleAnswer AnswerOf(const Resample& resample, const TargetAnswer* search) {
  ResampleAnswer answer;
  // search is read only when the resample has a data set; every caller passes null for a resample
  // without one.
  if (!resample.data) {
    answer.evaluable = false;
    answer.error = resample.error;
  } else if (!search->error.empty()) {
    answer.evaluable = false;
    answer.error = search->error;
  } else {
    answer.hauls = search->hauls;
  }
  return answer;
}

UncertaintyResult Summed(std::vector<ReductionUncertainty> reductions,
                         std::optional<AssuranceCalibration> calibration) {
  UncertaintyResult result;
  for (ReductionUncertainty& reduction : reductions) {
    reduction.figures = FiguresOf(reduction.answers, reduction.own.hauls);
    // The calibrated figures are added only when a calibration exists; the plain figures always
    // are.
    if (calibration) reduction.calibrated = CalibratedFiguresOf(reduction.answers, reduction.own.hauls, *calibration);
  }
  result.reductions = std::move(reductions);
  result.calibration = std::move(calibration);
  return result;
}

// An empty hook counts as never cancelled.
bool Cancelled(const UncertaintyHooks& hooks) { return hooks.cancelled && hooks.cancelled(); }

// The calibration when it applies: outer nothing when cancelled.
std::optional<std::optional<AssuranceCalibration>> CalibrationFor(const UncertaintyRequest& request,
                                                                  const UncertaintyHooks& hooks, WorkerPool& pool) {
  // For the other tests, an inner empty value means no calibration, which is not a cancel.
  if (!CalibrationApplies(request)) return std::optional<AssuranceCalibration>();
  std::optional<AssuranceCalibration> calibration =
      CalibrateAssurance(request.data, request.calibration, {hooks.cancelled, hooks.pseudoFisheriesDone}, pool);
  // A calibration that returns nothing is taken as a cancel, so the outer value is emptied.
  if (!calibration) return std::nullopt;
  return calibration;
}

// A cell to evaluate: a reduction, a size and the data sets it is for.
struct CellAsked {
  std::size_t reduction = 0;
  std::int32_t hauls = 0;
  // Indices into DataSets(), in the order results for the cell come back.
  std::vector<std::size_t> dataSets;
};

// The target search of every reduction for the data set itself (data set
// 0) and for every resample that has a data set, in lockstep.
class ResampleSearches {
 public:
  ResampleSearches(const UncertaintyRequest& request, const std::vector<Resample>& resamples)
      : reductions_(request.settings.Effects.size() - 1),
        searches_(request.trials, request.target, request.maxHauls),
        dataSetOf_(resamples.size(), 0) {
    // Data set 0 is always the record itself, which is why 0 in dataSetOf_ can mean that a
    // resample has none.
    dataSets_.push_back(&request.data);
    for (std::size_t b = 0; b < resamples.size(); ++b) {
      if (!resamples[b].data) continue;
      dataSetOf_[b] = dataSets_.size();
      dataSets_.push_back(&*resamples[b].data);
    }
    // There is one search per reduction and data set, added in the order SearchOf numbers them.
    for (std::size_t i = 0; i < reductions_ * dataSets_.size(); ++i) searches_.Add();
    // The searches walk where the estimates lie within about a half-width
    // of the 95 % interval from the target; twice that leaves little out.
    const double share = request.target.Nearest() / 100;
    // The margin is in percentage points: with a target whose Nearest() is 80 and 500 trials,
    // sqrt(0.16 / 500) is about 0.0179, and 200 x 1.96 x 0.0179 is about 7.0.
    margin_ = 2 * 100 * 1.96 * std::sqrt(share * (1 - share) / request.trials);
  }

  const std::vector<const THaulData*>& DataSets() const { return dataSets_; }

  // Replays the searches that have not ended; the cells they ask for, none
  // once all have ended. A cell is evaluated for every data set that asks
  // for it and for every one that may ask for it later: beside its draws a
  // data set costs a cell little.
  std::vector<CellAsked> NextCells() {
    using Key = std::pair<std::size_t, std::int32_t>;  // reduction, size
    const std::vector<LockstepSearches::SizeAsked> asked = searches_.Replay();
    // Keying by (reduction, size) merges every search that asks for the same cell into one entry,
    // and the map's order sorts them by reduction, then by size.
    std::map<Key, std::vector<std::size_t>> askers;
    for (const LockstepSearches::SizeAsked& ask : asked) {
      askers[{ReductionOf(ask.search), ask.hauls}].push_back(DataSetOf(ask.search));
    }
    // By reduction, then by size.
    std::vector<CellAsked> cells;
    // The cells therefore come out sorted, which the lower_bound below relies on.
    for (auto& [cell, dataSets] : askers) cells.push_back({cell.first, cell.second, std::move(dataSets)});
    for (const LockstepSearches::SizeAsked& ask : asked) {
      const std::size_t reduction = ReductionOf(ask.search);
      // The sizes strictly between open.above and open.below are the ones this search may still
      // ask for.
      const LockstepSearches::OpenSizes open = searches_.OpenSizesOf(ask.search, margin_);
      const auto first = std::lower_bound(cells.begin(), cells.end(), Key{reduction, open.above + 1},
                                          [](const CellAsked& cell, const Key& key) {
                                            return Key{cell.reduction, cell.hauls} < key;
                                          });
      // Only cells that some search asked for this round gain data sets; no new cell is made for a
      // search that may ask later.
      for (auto cell = first; cell != cells.end() && cell->reduction == reduction && cell->hauls < open.below; ++cell) {
        // Skipping the size the search asked for keeps it from being listed twice on that cell,
        // and skipping known sizes avoids evaluating a cell it has already answered.
        if (cell->hauls != ask.hauls && !searches_.Knows(ask.search, cell->hauls)) {
          cell->dataSets.push_back(DataSetOf(ask.search));
        }
      }
    }
    return cells;
  }

  void Answer(const CellAsked& cell, const std::vector<CellResult>& results) {
    for (std::size_t i = 0; i < results.size(); ++i) {
      // results[i] belongs to cell.dataSets[i], so Evaluate must keep that order.
      searches_.Answer(SearchOf(cell.reduction, cell.dataSets[i]), cell.hauls, results[i]);
    }
  }

  // Resamples whose searches have all ended, or that have no data set.
  std::int32_t ResamplesDone() const {
    std::int32_t done = 0;
    for (const std::size_t dataSet : dataSetOf_) {
      bool ended = true;
      // A resample without a data set (index 0) skips the loop and counts as done.
      for (std::size_t reduction = 0; reduction < reductions_ && dataSet != 0; ++reduction) {
        ended = ended && searches_.Ended(SearchOf(reduction, dataSet));
      }
      done += ended ? 1 : 0;
    }
    return done;
  }

  // Once every search has ended.
  const TargetAnswer& OwnAnswer(std::size_t reduction) const { return searches_.AnswerOf(SearchOf(reduction, 0)); }
  const TargetAnswer* ResampleAnswer(std::size_t reduction, std::size_t b) const {
    // Null for a resample without a data set, which AnswerOf turns into its error.
    return dataSetOf_[b] == 0 ? nullptr : &searches_.AnswerOf(SearchOf(reduction, dataSetOf_[b]));
  }

 private:
  std::size_t SearchOf(std::size_t reduction, std::size_t dataSet) const {
    // Numbered reduction-major: with 3 data sets, reduction 2's data set 1 is search 7, and
    // ReductionOf(7) = 2, DataSetOf(7) = 1.
    return reduction * dataSets_.size() + dataSet;
  }
  std::size_t ReductionOf(std::size_t search) const { return search / dataSets_.size(); }
  std::size_t DataSetOf(std::size_t search) const { return search % dataSets_.size(); }

  std::size_t reductions_;
  LockstepSearches searches_;
  std::vector<const THaulData*> dataSets_;
  std::vector<std::size_t> dataSetOf_;  // per resample; 0 when it has none
  double margin_ = 0;
};

// The cells of one round, their pieces spread over the pool; nothing when
// cancelled.
std::optional<std::vector<std::vector<CellResult>>> Evaluate(const std::vector<CellAsked>& asked,
                                                             const std::vector<const THaulData*>& dataSets,
                                                             const UncertaintyRequest& request,
                                                             const UncertaintyHooks& hooks, WorkerPool& pool) {
  // unique_ptr keeps each SharedCell at a fixed address while the vector grows, since pieces hold
  // raw pointers to them.
  std::vector<std::unique_ptr<SharedCell>> cells;
  std::vector<std::pair<SharedCell*, std::size_t>> pieces;
  for (const CellAsked& cell : asked) {
    std::vector<const THaulData*> cellSets;
    // Index order is kept, so the cell's results line up with cell.dataSets.
    for (const std::size_t set : cell.dataSets) cellSets.push_back(dataSets[set]);
    cells.push_back(std::make_unique<SharedCell>(std::move(cellSets), request.settings, request.test,
                                                 request.settings.Effects[cell.reduction + 1], cell.hauls,
                                                 request.trials));
    // The pieces of all the round's cells go into one flat list, so the pool spreads the whole
    // round at once.
    for (std::size_t piece = 0; piece < cells.back()->Pieces(); ++piece) pieces.emplace_back(cells.back().get(), piece);
  }
  pool.ForEach(pieces.size(), [&](std::size_t i) {
    // After a cancel, pieces not yet started are skipped; the check below then drops the partial
    // round.
    if (!Cancelled(hooks)) pieces[i].first->RunPiece(pieces[i].second);
  });
  if (Cancelled(hooks)) return std::nullopt;
  std::vector<std::vector<CellResult>> results;
  // One result list per cell, in the order asked, matching what Answer expects.
  for (const std::unique_ptr<SharedCell>& cell : cells) results.push_back(cell->Results());
  return results;
}

}  // namespace

bool CalibrationApplies(const UncertaintyRequest& request) {
  return request.test == TestKind::StandardError || request.test == TestKind::LowerLimit;
}

bool DataWarningShown(const Fields& fields) {
  return fields.Visible(Field::Over200Label) || fields.Visible(Field::CatchesExceedHaulsLabel);
}

std::optional<UncertaintyResult> ComputeDataUncertainty(const UncertaintyRequest& request,
                                                        const UncertaintyHooks& hooks, WorkerPool& pool) {
  // A request that cannot be resampled yields a result that carries the message and no reductions;
  // it is not a cancel.
  if (!CanResample(request)) return UncertaintyResult{std::string(UncertaintyNeedsText), {}};
  const std::vector<Resample> resamples = Resamples(request);
  // The cancel is checked after the rebuilds and before any search starts.
  if (Cancelled(hooks)) return std::nullopt;

  ResampleSearches searches(request, resamples);
  // Starting at -1 makes the first round report even when 0 resamples are done.
  std::int32_t reported = -1;
  for (;;) {
    const std::vector<CellAsked> asked = searches.NextCells();
    // The hook fires only when the count changes, and it is checked once more before the loop
    // breaks, so the final count is always reported.
    if (const std::int32_t done = searches.ResamplesDone(); done != reported && hooks.resamplesDone) {
      hooks.resamplesDone(done, request.resamples);
      reported = done;
    }
    // No cell asked means every search has ended.
    if (asked.empty()) break;
    const auto results = Evaluate(asked, searches.DataSets(), request, hooks, pool);
    if (!results) return std::nullopt;
    // The answers feed the next Replay.
    for (std::size_t i = 0; i < asked.size(); ++i) searches.Answer(asked[i], (*results)[i]);
  }

  const std::vector<float> effects = EffectsOf(request.settings);
  std::vector<ReductionUncertainty> reductions(effects.size());
  for (std::size_t reduction = 0; reduction < effects.size(); ++reduction) {
    reductions[reduction].effect = effects[reduction];
    // The answer for data set 0, the record itself.
    reductions[reduction].own = searches.OwnAnswer(reduction);
    for (std::size_t b = 0; b < resamples.size(); ++b) {
      reductions[reduction].answers.push_back(AnswerOf(resamples[b], searches.ResampleAnswer(reduction, b)));
    }
  }
  // The calibration runs only after every search has ended; a cancel during it drops the whole
  // result.
  std::optional<std::optional<AssuranceCalibration>> calibration = CalibrationFor(request, hooks, pool);
  if (!calibration) return std::nullopt;
  return Summed(std::move(reductions), std::move(*calibration));
}

UncertaintyResult ComputeDataUncertaintyOneByOne(const UncertaintyRequest& request) {
  if (!CanResample(request)) return UncertaintyResult{std::string(UncertaintyNeedsText), {}};
  const std::vector<float> effects = EffectsOf(request.settings);
  // Each search builds its own PowerEngine and runs alone: no lockstep, no shared cells, and no
  // hook is ever called.
  auto search = [&](const THaulData& data, float effect) {
    const PowerEngine engine(data, request.settings, request.test, request.trials);
    return SearchTargetHauls(engine, effect, request.target, request.maxHauls);
  };
  std::vector<ReductionUncertainty> reductions(effects.size());
  for (std::size_t reduction = 0; reduction < effects.size(); ++reduction) {
    reductions[reduction].effect = effects[reduction];
    reductions[reduction].own = search(request.data, effects[reduction]);
  }
  for (const Resample& resample : Resamples(request)) {
    for (std::size_t reduction = 0; reduction < effects.size(); ++reduction) {
      std::optional<TargetAnswer> answer;
      // A resample without a data set gets a null search, as on the lockstep path.
      if (resample.data) answer = search(*resample.data, effects[reduction]);
      reductions[reduction].answers.push_back(AnswerOf(resample, answer ? &*answer : nullptr));
    }
  }
  // Nothing cancels it.
  return Summed(std::move(reductions), *CalibrationFor(request, {}, WorkerPool::Shared()));
}

}  // namespace quorvel
