// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_map.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/trial_cell.h"
#include "model_fixture.h"
#include "power_test_data.h"
#include "stats/number_texts.h"

namespace quorvel::test {
namespace {

// Each whole percent from LeastMapPercent to MostMapPercent is typed into the third reduction box
// of a fresh program, and the setting read back must equal MapEffect of that percent, so the map
// and the box turn percents into effects alike. MapPercents counts both ends: 5 to 95 by 5 gives
// (95 - 5) / 5 + 1 = 19 percents, and 10 to 90 by 40 gives 10, 50 and 90.
TEST(MapEffect, EveryWholePercentAsAReductionBoxReadsIt) {
  HeadlessProgram fresh;
  MemoryFields& fields = fresh.fields;
  Model& program = fresh.model;
  // The grid is set up before any edit; the loop then relies on text written into EffectEdit2
  // reaching settings.Effects[2].
  program.SetUpGrid();
  for (std::int32_t percent = LeastMapPercent; percent <= MostMapPercent; ++percent) {
    fields.SetText(Field::EffectEdit2, IntText(percent));
    // The percent is streamed into the failure message, so a mismatch names the percent that
    // failed.
    EXPECT_EQ(MapEffect(percent), program.settings.Effects[2]) << percent;
  }
  EXPECT_EQ(MapEffect(30), 0.3f);
  // Per its message, 99 % becomes an effect held at the threshold that ModifiedGroupDraws still
  // accepts.
  EXPECT_TRUE(ModifiedGroupDraws(MapEffect(99))) << "99 % is held at the threshold and still draws";
  EXPECT_EQ(MapPercents(5, 95, 5).size(), 19u);
  EXPECT_EQ(MapPercents(10, 90, 40), (std::vector<std::int32_t>{10, 50, 90}));
}

// Compares the error text and every field of the estimate exactly, with `where` naming the cell in
// each failure.
void ExpectSameValue(const CurveValue& map, const CurveValue& curve, const std::string& where) {
  EXPECT_EQ(map.error, curve.error) << where;
  // An ASSERT here returns when only one side has an estimate, so the fields below are never read
  // through an empty optional.
  ASSERT_EQ(map.estimate.has_value(), curve.estimate.has_value()) << where;
  // With no estimate on either side, the error texts are all there is to compare.
  if (!map.estimate) return;
  EXPECT_EQ(map.estimate->hauls, curve.estimate->hauls) << where;
  EXPECT_EQ(map.estimate->trials, curve.estimate->trials) << where;
  EXPECT_EQ(map.estimate->successes, curve.estimate->successes) << where;
  EXPECT_EQ(map.estimate->power, curve.estimate->power) << where;
  EXPECT_EQ(map.estimate->low, curve.estimate->low) << where;
  EXPECT_EQ(map.estimate->high, curve.estimate->high) << where;
}

// The least percent whose successes make 100 k >= target T, worked out in
// whole numbers apart from the code under test (the target is whole).
std::optional<std::int32_t> LeastReaching(const PowerMap& map, const CurvePoint& point, std::int64_t target) {
  std::optional<std::int32_t> least;
  for (std::size_t j = 0; j < map.percents.size(); ++j) {
    const std::optional<PowerEstimate>& estimate = point.values[j].estimate;
    // Whole-number cross-multiplication avoids rounding a percent: with 400 trials and a target of
    // 80, 320 successes pass (100 * 320 = 32000 >= 80 * 400 = 32000) and 319 do not. Cells without
    // an estimate never count.
    if (!estimate || 100 * std::int64_t{estimate->successes} < target * estimate->trials) continue;
    // The percents may come in any order, so the least is taken by value, not by position.
    if (!least || map.percents[j] < *least) least = map.percents[j];
  }
  return least;
}

// The map must match PowerCurve cell by cell for the same effects and sizes. Its detectable list
// must match LeastReaching. The result must not change whichever pool computes it.
TEST(PowerMap, EveryPointIsTheCurvesPointWhateverTheThreads) {
  // Criterion 0.5, the lower-limit test and 400 trials per cell.
  const PowerEngine engine(DefaultData(), SettingsWithCriterion(0.5f), TestKind::LowerLimit, 400);
  struct Case {
    const char* name;
    std::vector<std::int32_t> percents;
  };
  const Case cases[] = {
      {"several reductions, not in order", {70, 10, 30, 90, 50}},
      {"one reduction", {70}},
  };
  // Three pools are compared: `alone`, `four` and the shared pool.
  WorkerPool alone(0), four(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The percents keep the case's order; the sizes come from CurveSizes(4, 400, 18), and the
    // target is 80 % power.
    const PowerMapRequest request{c.percents, CurveSizes(4, 400, 18), 80.0};
    const PowerMap map = ComputePowerMap(engine, request, {}, alone);
    std::vector<float> effects;
    for (const std::int32_t percent : c.percents) effects.push_back(MapEffect(percent));
    // The map's effects follow the request's percents in the given order, unsorted.
    EXPECT_EQ(map.effects, effects);
    EXPECT_EQ(map.percents, c.percents);
    EXPECT_EQ(map.trials, 400);
    // The reference is a curve over the same engine, effects and sizes; every map cell must equal
    // its curve cell exactly, error text included.
    const std::vector<CurvePoint> curve = PowerCurve(engine, effects, request.sizes);
    ASSERT_EQ(map.points.size(), curve.size());
    ASSERT_EQ(map.detectable.size(), curve.size());
    int sizesDetecting = 0;
    for (std::size_t i = 0; i < curve.size(); ++i) {
      EXPECT_EQ(map.points[i].hauls, request.sizes[i]);
      ASSERT_EQ(map.points[i].values.size(), effects.size());
      for (std::size_t j = 0; j < effects.size(); ++j) {
        ExpectSameValue(map.points[i].values[j], curve[i].values[j],
                        std::to_string(request.sizes[i]) + " hauls, " + std::to_string(c.percents[j]) + " %");
      }
      // The least detectable percent of each size must be what the whole-number scan finds, or
      // nullopt where no percent reaches 80 %.
      EXPECT_EQ(map.detectable[i], LeastReaching(map, map.points[i], 80)) << request.sizes[i];
      // Counts the sizes where at least one reduction reaches the target.
      sizesDetecting += map.detectable[i].has_value();
    }
    // Both kinds of size occur, so the least detectable reduction was put to the test.
    EXPECT_GT(sizesDetecting, 0);
    // At least one size must detect nothing, so both the found and the empty answer are exercised.
    EXPECT_LT(sizesDetecting, static_cast<int>(curve.size()));

    // The map is rebuilt on `four` and on the shared pool; the detectable list and every value
    // must be identical to the run on `alone`, so splitting the cells among threads must change no
    // cell's result.
    for (WorkerPool* pool : {&four, &WorkerPool::Shared()}) {
      const PowerMap again = ComputePowerMap(engine, request, {}, *pool);
      EXPECT_EQ(again.detectable, map.detectable);
      for (std::size_t i = 0; i < curve.size(); ++i) {
        for (std::size_t j = 0; j < effects.size(); ++j) {
          ExpectSameValue(again.points[i].values[j], map.points[i].values[j], "threads " + std::to_string(pool->Threads()));
        }
      }
    }
  }
}

// Without a target, `detectable` is empty rather than holding one nullopt per size, yet the points
// are still computed.
TEST(PowerMap, NoTargetNoDetectableReductions) {
  const PowerEngine engine(DefaultData(), SettingsWithCriterion(0.5f), TestKind::StandardError, 50);
  // One reduction of 50 %, sizes 20 and 40, and no target.
  const PowerMap map = ComputePowerMap(engine, {{50}, {20, 40}, std::nullopt});
  EXPECT_TRUE(map.detectable.empty());
  ASSERT_EQ(map.points.size(), 2u);
  // The second size, 40 hauls, still carries an estimate.
  EXPECT_TRUE(map.points[1].values[0].estimate.has_value());
}

// An overflow at 8192 hauls must leave that size's cells with the error and no estimate, while the
// cells at 4096 hauls stay whole.
TEST(PowerMap, AnErrorEmptiesOnlyItsOwnPointsAndDetectsNothing) {
  // Nine hauls in ten catch 15: at 8192 hauls the control group's sum is
  // squared beyond 32 bits, whatever the reduction. At 4096 it still fits.
  const THaulData data = DataSet(std::vector<std::int32_t>(9, 15), 10);
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 50);
  // The target is 1 %: with 50 trials a single success reaches it, since 100 * 1 >= 1 * 50.
  const PowerMapRequest request{{1, 99}, {4096, 8192}, 1.0};
  const PowerMap map = ComputePowerMap(engine, request);
  // The curve from the same engine is the reference for the errors as well as for the estimates.
  const std::vector<CurvePoint> curve = PowerCurve(engine, map.effects, request.sizes);
  for (std::size_t i = 0; i < 2; ++i) {
    for (std::size_t j = 0; j < 2; ++j) ExpectSameValue(map.points[i].values[j], curve[i].values[j], std::to_string(i));
  }
  for (std::size_t j = 0; j < 2; ++j) {
    ASSERT_TRUE(map.points[0].values[j].estimate.has_value()) << j;
    EXPECT_EQ(map.points[0].values[j].error, "") << j;
    EXPECT_FALSE(map.points[1].values[j].estimate.has_value()) << j;
    // The error text is passed through per cell, for both reductions.
    EXPECT_EQ(map.points[1].values[j].error, "Integer overflow") << j;
  }
  EXPECT_EQ(map.detectable[0], LeastReaching(map, map.points[0], 1));
  // The least percent, 1, already reaches at 4096 hauls.
  EXPECT_EQ(map.detectable[0], std::optional<std::int32_t>(1));
  // A size whose cells all failed detects nothing.
  EXPECT_EQ(map.detectable[1], std::nullopt);
}

// Each refused request must yield the same text from PowerMapRefusal and make ComputePowerMap
// throw std::invalid_argument. The bounds themselves are accepted.
TEST(PowerMap, RefusesWhatIsNoMap) {
  struct Case {
    const char* name;
    PowerMapRequest request;
    const char* refusal;
  };
  // 101 and 1001 copies of a legal value, so only the count breaks a rule.
  const std::vector<std::int32_t> tooManyPercents(101, 50), tooManySizes(1001, 20);
  // Each case breaks one rule. 92682 is even, so only the upper bound of 92680 hauls is broken.
  const Case cases[] = {
      {"no reduction", {{}, {20}, std::nullopt}, "a map needs at least one reduction and one size"},
      {"no size", {{50}, {}, std::nullopt}, "a map needs at least one reduction and one size"},
      {"101 reductions", {tooManyPercents, {20}, std::nullopt}, "a map takes at most 100 reductions, not 101"},
      {"1001 sizes", {{50}, tooManySizes, std::nullopt}, "a map takes at most 1000 sizes, not 1001"},
      {"0 %", {{0, 50}, {20}, std::nullopt}, "a map's reductions are whole percents from 1 to 99, not 0"},
      {"100 %", {{50, 100}, {20}, std::nullopt}, "a map's reductions are whole percents from 1 to 99, not 100"},
      {"odd size", {{50}, {20, 21}, std::nullopt}, "a map's sizes are even numbers of hauls from 4 on, not 21"},
      {"size 2", {{50}, {2}, std::nullopt}, "a map's sizes are even numbers of hauls from 4 on, not 2"},
      {"size beyond the most hauls", {{50}, {92682}, std::nullopt}, "a map's sizes are at most 92680 hauls, not 92682"},
  };
  const PowerEngine engine(DefaultData(), SettingsWithCriterion(0.5f), TestKind::LowerLimit, 10);
  for (const Case& c : cases) {
    // value_or("") turns an acceptance into empty text, which then differs from every expected
    // refusal.
    EXPECT_EQ(PowerMapRefusal(c.request).value_or(""), c.refusal) << c.name;
    EXPECT_THROW(ComputePowerMap(engine, c.request), std::invalid_argument) << c.name;
  }
  const std::vector<std::int32_t> mostPercents(100, 50), mostSizes(1000, 20);
  // Exactly 100 reductions and 1000 sizes, with an 80 % target, pass.
  EXPECT_EQ(PowerMapRefusal({mostPercents, mostSizes, 80.0}), std::nullopt);
}

// Progress must be reported on the calling thread, in pieces whose row counts never fall and that
// end at the total. A cancel flag seen by the map ends it with MapCancelled.
TEST(PowerMap, ProgressOnTheCallingThreadAndCancel) {
  // Two trials per cell keep the thousand cells cheap.
  const PowerEngine engine(DefaultData(), SettingsWithCriterion(0.5f), TestKind::LowerLimit, 2);
  // 1000 sizes of one reduction: pieces of 64 cells per thread make several pieces.
  const PowerMapRequest request{{50}, CurveSizes(4, 2002, 2), std::nullopt};
  // `two` is built with 1, so the cells are shared by more than the calling thread while progress
  // must still come only on the caller.
  WorkerPool two(1);

  std::vector<std::size_t> done;
  bool callerOnly = true;
  const std::thread::id caller = std::this_thread::get_id();
  MapHooks hooks;
  // Records each report; `callerOnly` turns false for good once any report arrives on another
  // thread.
  hooks.progress = [&](std::size_t rows, std::size_t total) {
    EXPECT_EQ(total, 1000u);
    done.push_back(rows);
    callerOnly = callerOnly && std::this_thread::get_id() == caller;
  };
  const PowerMap map = ComputePowerMap(engine, request, hooks, two);
  // More than one report shows that progress comes piece by piece, not only at the end.
  ASSERT_GT(done.size(), 1u);
  // is_sorted allows equal neighbours, so the counts need only never fall.
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
  EXPECT_EQ(done.back(), 1000u);
  EXPECT_TRUE(callerOnly);

  std::atomic<bool> cancel{false};
  // The cancel check reads an atomic, since it may be called from the workers.
  hooks.cancelled = [&cancel] { return cancel.load(); };
  done.clear();
  // The first report raises the flag.
  hooks.progress = [&](std::size_t rows, std::size_t) {
    done.push_back(rows);
    cancel = true;
  };
  EXPECT_THROW(ComputePowerMap(engine, request, hooks, two), MapCancelled);
  EXPECT_EQ(done.size(), 1u) << "the map stops at the first piece after the flag";

  done.clear();
  // The flag is still set from the run above, so this run starts cancelled.
  EXPECT_THROW(ComputePowerMap(engine, request, hooks, two), MapCancelled);
  EXPECT_TRUE(done.empty()) << "raised before the start, the flag stops the map before any piece reports";
}

}  // namespace
}  // namespace quorvel::test
