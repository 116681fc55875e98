// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_study.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "model/power_plot.h"

namespace quorvel {

namespace {

// Sizes per call of the curve engine while someone watches: 4 sizes of 4
// reductions keep both cores busy, and the points appear piece by piece.
// Unwatched, every size goes to the pool at once, so that no core waits at
// the end of a piece.
constexpr std::size_t SizesPerWatchedPiece = 4;

// Thrown from a cell once the study is cancelled, caught by the driver.
struct Cancelled {};

// Every refusal is a std::invalid_argument whose message starts with "power study: ".
void Refuse(const std::string& what) { throw std::invalid_argument("power study: " + what); }

// The whole request is judged before any Study is built, so a refused request computes nothing and
// calls no hook.
void CheckLimits(const PowerStudyRequest& request) {
  if (request.trials < 1 || request.trials > PowerLimits::MostTrials) Refuse("trials out of range");
  if (request.target) {
    const DecimalDigits& power = request.target->power.Digits();
    // The comparison is on the target's decimal digits, so the bounds 0 and 100 themselves are
    // refused while a target just below 100 passes.
    if (!(power > IntegerDigits(0) && power < IntegerDigits(100))) Refuse("target power out of range");
    // An odd largest size is accepted here; the search takes it down by one.
    if (request.target->maxHauls < SmallestEvaluatedSize || request.target->maxHauls > PowerLimits::MostHauls) {
      Refuse("largest size of the search out of range");
    }
  }
  if (request.map) {
    // Only the percents and sizes are judged here; the target is left out of this check.
    const auto refusal = PowerMapRefusal({request.map->percents, request.map->sizes, std::nullopt});
    if (refusal) Refuse(*refusal);
  }
  if (request.rateMap) {
    // The rate map's searches take the target's power and largest size, and RateMapOf reads
    // request_.target without looking, so a rate map alone is refused.
    if (!request.target) Refuse("a rate map needs a target");
    if (const auto refusal = RateMapRefusal({request.rateMap->means, request.rateMap->ratios})) Refuse(*refusal);
    }
  if (request.dataUncertainty) {
    // DataUncertainty is handed *request_.target, so this refusal keeps Run from reading an empty
    // target.
    if (!request.target) Refuse("data uncertainty without a target");
    const std::int32_t resamples = request.dataUncertainty->resamples;
    if (resamples < 1 || resamples > PowerLimits::MostResamples) Refuse("resamples out of range");
  }
  if (!request.curve) return;
  if (const auto* listed = std::get_if<ListedCurve>(&*request.curve)) {
    if (listed->sizes.size() > static_cast<std::size_t>(PowerLimits::MostExplicitCurveSizes)) Refuse("too many sizes");
    for (const std::int32_t hauls : listed->sizes) {
      // Each listed size must be an evaluated size and at most PowerLimits::MostHauls.
      if (!IsEvaluatedSize(hauls) || hauls > PowerLimits::MostHauls) Refuse("a size not evaluated");
    }
  } else {
    const std::int32_t largest = std::get<AutomaticCurve>(*request.curve).largestSize;
    // A largest size of 0 means the range follows the target's answers, so only other values are
    // checked against the limits.
    if (largest != 0 && (largest < SmallestEvaluatedSize || largest > PowerLimits::MostHauls)) {
      Refuse("largest size of the curve out of range");
    }
  }
}

// Steps done of all, told to the hook as they change.
class Steps {
 public:
  // Only a reference to the hook is kept, so the hooks must outlive Steps; in Study they are the
  // caller's, alive for the whole of RunPowerStudy.
  Steps(const std::function<void(int, int)>& told, int total) : told_(told), total_(total) {}
  void SetTotal(int total) { total_ = total; }
  void Done(int steps = 1) {
    done_ += steps;
    // The hook gets the running count and the total, not the steps just done.
    if (told_) told_(done_, total_);
  }

 private:
  const std::function<void(int, int)>& told_;
  int total_;
  int done_ = 0;
};

// Built and run once by RunPowerStudy; the members are initialised in declaration order, and
// steps_ reads effects_ and request_, so it must stay declared after them.
class Study {
 public:
  Study(const PowerStudyRequest& request, const PowerStudyHooks& hooks)
      : request_(request),
        hooks_(hooks),
        engine_(request.records.data, request.records.settings, request.records.test, request.trials),
        effects_(request.records.settings.Effects.begin() + 1, request.records.settings.Effects.end()),
        steps_(hooks.stepsDone, (request.target ? Searches() : 0) + PlannedSizes() + MapSteps()) {}

  PowerStudyResult Run() {
    PowerStudyResult result;
    // The searches run first because an automatic curve's range is taken from their answers.
    if (request_.target) result.target = Target(*request_.target);
    std::vector<std::int32_t> sizes;
    if (request_.curve) {
      CurveReport& curve = result.curve.emplace();
      curve.trials = request_.trials;
      curve.effects = effects_;
      sizes = CurveSizes(result.target, curve.range);
      // For example, 3 reductions, an automatic curve of 10 sizes and a map of 5 sizes give a
      // total of 18.
      steps_.SetTotal((request_.target ? Searches() : 0) + static_cast<int>(sizes.size()) + MapSteps());
    }
    // The hook sees the answers and the curve's trials, effects and range, with no points yet.
    if (hooks_.answersFound) hooks_.answersFound(result);
    if (request_.curve) result.curve->points = Curve(sizes);
    if (request_.dataUncertainty) result.dataUncertainty = DataUncertainty(*request_.target, *request_.dataUncertainty);
    if (request_.map) result.map = Map(*request_.map);
    if (request_.rateMap) result.rateMap = RateMapOf(*request_.rateMap);
    return result;
  }

 private:
  int Searches() const { return static_cast<int>(effects_.size()); }

  // The curve's sizes as far as they are known before the searches.
  int PlannedSizes() const {
    if (!request_.curve) return 0;
    if (const auto* listed = std::get_if<ListedCurve>(&*request_.curve)) return static_cast<int>(listed->sizes.size());
    return PowerLimits::MostAutomaticCurveSizes;
  }

  // The map's sizes and the rate map's pairs.
  int MapSteps() const {
    const std::size_t sizes = request_.map ? request_.map->sizes.size() : 0;
    // With 3 means and 2 ratios the rate map adds 6 steps, one per row the rate map reports.
    const std::size_t pairs = request_.rateMap ? request_.rateMap->means.size() * request_.rateMap->ratios.size() : 0;
    return static_cast<int>(sizes + pairs);
  }

  // With no cancel hook the study is never cancelled.
  bool IsCancelled() const { return hooks_.cancelled && hooks_.cancelled(); }
  void StopIfCancelled() const {
    if (IsCancelled()) throw Cancelled{};
  }

  // Every cell looks at the cancel first; Cancelled is no quorvel::Error, so it passes through the
  // searches' error handling up to RunPowerStudy.
  std::int32_t Successes(float effect, std::int32_t hauls) const {
    StopIfCancelled();
    return hooks_.successesAt ? hooks_.successesAt(effect, hauls) : engine_.Successes(effect, hauls);
  }

  // One search after the other: each cell shares its trials out over the cores.
  TargetReport Target(const TargetRequest& asked) {
    TargetReport target;
    target.target = asked.power;
    target.trials = request_.trials;
    target.maxHauls = asked.maxHauls;
    target.effects = effects_;
    for (const float effect : effects_) {
      const SuccessesAt successesAt = [&](std::int32_t hauls) { return Successes(effect, hauls); };
      target.answers.push_back(SearchTargetHauls(successesAt, request_.trials, asked.power, asked.maxHauls));
      // Looked at after each search, so a cancel seen during it ends the study before stepsDone is
      // told.
      StopIfCancelled();
      steps_.Done();
    }
    return target;
  }

  std::vector<std::int32_t> CurveSizes(const std::optional<TargetReport>& target, std::int32_t& range) const {
    if (const auto* listed = std::get_if<ListedCurve>(&*request_.curve)) {
      // A listed curve keeps its sizes in the order given; its range is the largest of them, 0
      // when none are listed.
      range = listed->sizes.empty() ? 0 : *std::max_element(listed->sizes.begin(), listed->sizes.end());
      return listed->sizes;
    }
    const std::int32_t largest = std::get<AutomaticCurve>(*request_.curve).largestSize;
    // Without a target the range is chosen from no answers and the default largest search size.
    range = target ? PlottedRange(target->answers, largest, target->maxHauls)
                   : PlottedRange({}, largest, PowerLimits::DefaultMaxHauls);
    return CurveSizesUpTo(range);
  }

  std::vector<CurvePoint> Curve(const std::vector<std::int32_t>& sizes) {
    const bool watched = hooks_.cancelled || hooks_.pointsFound || hooks_.stepsDone;
    // The max with 1 keeps the loop's step above 0.
    const std::size_t perPiece = watched ? SizesPerWatchedPiece : std::max<std::size_t>(1, sizes.size());
    const CellSuccessesAt successesAt = [this](float effect, std::int32_t hauls) { return Successes(effect, hauls); };
    std::vector<CurvePoint> points;
    for (std::size_t first = 0; first < sizes.size(); first += perPiece) {
      const auto from = sizes.begin() + static_cast<std::ptrdiff_t>(first);
      const std::vector<std::int32_t> piece(
          from, from + static_cast<std::ptrdiff_t>(std::min(perPiece, sizes.size() - first)));
      const std::vector<CurvePoint> computed = PowerCurve(successesAt, request_.trials, effects_, piece);
      // Looked at before the points are kept or told, so no hook is called after a cancel is seen.
      StopIfCancelled();
      points.insert(points.end(), computed.begin(), computed.end());
      if (hooks_.pointsFound) hooks_.pointsFound(computed);
      steps_.Done(static_cast<int>(piece.size()));
    }
    return points;
  }

  // The maps look at the cancel themselves, and count their rows done as
  // steps.
  MapHooks MapHooksCounting(std::size_t& counted) {
    MapHooks hooks;
    // The maps stop on their own by raising MapCancelled, which RunPowerStudy catches too.
    hooks.cancelled = hooks_.cancelled;
    hooks.progress = [this, &counted](std::size_t done, std::size_t) {
      steps_.Done(static_cast<int>(done - counted));
      counted = done;
    };
    return hooks;
  }

  PowerMap Map(const MapRequest& asked) {
    std::optional<TargetPower> target;
    if (request_.target) target = request_.target->power;
    const CellSuccessesAt successesAt = [this](float effect, std::int32_t hauls) { return Successes(effect, hauls); };
    std::size_t counted = 0;
    // The map's cells go through Successes, so the successesAt hook and the cancel check apply to
    // them as to the searches.
    return ComputePowerMap(successesAt, request_.trials, {asked.percents, asked.sizes, target},
                           MapHooksCounting(counted));
  }

  RateMap RateMapOf(const RateMapAxes& asked) {
    // The rate map builds its own data sets, so the successesAt hook is not used for its cells.
    const RateMapRequest request{asked.means, asked.ratios, request_.target->power, request_.target->maxHauls};
    std::size_t counted = 0;
    return ComputeRateMap(request, request_.records.settings, request_.records.test, request_.trials,
                          MapHooksCounting(counted));
  }

  // The target's searches again for every resample; the data set's own
  // searches among them give the target's answers once more.
  DataUncertaintyReport DataUncertainty(const TargetRequest& target, const DataUncertaintyRequest& asked) const {
    UncertaintyRequest uncertainty;
    uncertainty.data = request_.records.data;
    uncertainty.warningShown = asked.dataWarningShown;
    uncertainty.settings = request_.records.settings;
    uncertainty.test = request_.records.test;
    uncertainty.resamples = asked.resamples;
    uncertainty.target = target.power;
    uncertainty.trials = request_.trials;
    uncertainty.maxHauls = target.maxHauls;
    UncertaintyHooks hooks;
    hooks.cancelled = hooks_.cancelled;
    if (hooks_.resamplesDone) {
      // Looked at first, so the starting report is not sent once a cancel is seen.
      StopIfCancelled();
      hooks_.resamplesDone(0, asked.resamples);  // the resamples start: the curve is complete
      hooks.resamplesDone = [this](std::int32_t done, std::int32_t total) {
        // Progress from the computation is dropped once the cancel is seen.
        if (!IsCancelled()) hooks_.resamplesDone(done, total);
      };
    }
    if (hooks_.pseudoFisheriesDone) {
      hooks.pseudoFisheriesDone = [this](std::int32_t done, std::int32_t total) {
        if (!IsCancelled()) hooks_.pseudoFisheriesDone(done, total);
      };
    }
    std::optional<UncertaintyResult> result = hooks_.dataUncertaintyAt ? hooks_.dataUncertaintyAt(uncertainty, hooks)
                                                                        : ComputeDataUncertainty(uncertainty, hooks);
    StopIfCancelled();
    // An empty result means the computation was cancelled even when the flag reads false now.
    if (!result) throw Cancelled{};
    return {asked.resamples, request_.trials, target.maxHauls, std::move(*result)};
  }

  // Held by reference: the request and hooks must outlive the Study, as they do inside
  // RunPowerStudy.
  const PowerStudyRequest& request_;
  const PowerStudyHooks& hooks_;
  const PowerEngine engine_;
  const std::vector<float> effects_;
  Steps steps_;
};

}  // namespace

PowerStudyRequest TargetAndCurves(const PowerRecords& records, std::int32_t trials, const TargetPower& target,
                                  std::int32_t largestSize) {
  // A positive largest size is raised to at least SmallestEvaluatedSize, so 2 becomes
  // SmallestEvaluatedSize; 0 or less leaves the curve's range automatic.
  const std::int32_t largest = largestSize > 0 ? std::max(SmallestEvaluatedSize, largestSize) : 0;
  PowerStudyRequest request;
  request.records = records;
  request.trials = trials;
  // The same largest size also ends the target's search; without one the default largest search
  // size is used.
  request.target = TargetRequest{target, largest > 0 ? largest : PowerLimits::DefaultMaxHauls};
  request.curve = AutomaticCurve{largest};
  return request;
}

std::optional<PowerStudyResult> RunPowerStudy(const PowerStudyRequest& request, const PowerStudyHooks& hooks) {
  // Outside the try, so std::invalid_argument reaches the caller rather than being taken for a
  // cancel.
  CheckLimits(request);
  try {
    return Study(request, hooks).Run();
  } catch (const Cancelled&) {
    return std::nullopt;
  } catch (const MapCancelled&) {
    return std::nullopt;
  }
}

}  // namespace quorvel
