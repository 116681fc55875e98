// SPDX-License-Identifier: GPL-3.0-or-later
// The power study's one driver: its figures are the engine's searches,
// curves and maps, it reports its progress in order, it ends without a word once
// cancelled, a stand-in may take the engine's place, and a request outside
// the limits is refused.
#include "model/power_study.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/power_plot.h"
#include "model_fixture.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// Effects are 0, 30, 50, 70 and 90 %; the studies below report only the last four.
PowerRecords DefaultRecords(TestKind test = TestKind::LowerLimit) {
  TRunSettings settings = SettingsWithCriterion(0.5f);
  settings.Effects = {0, 0.3f, 0.5f, 0.7f, 0.9f};
  return {DefaultData(), settings, test};
}

// A stand-in for the engine: successes grow in proportion to the size,
// reaching every trial at 1000 * (1 - effect) hauls (700 for 30 %).
std::int32_t RisingSuccesses(float effect, std::int32_t hauls, std::int32_t trials) {
  // span = round(1000 * (1 - effect)): 700 for 0.3, 100 for 0.9. Successes are trials * hauls /
  // span, capped at trials, so 1000 trials at 350 hauls for 0.3 give 1000 * 350 / 700 = 500.
  const std::int64_t span = std::llround(1000 * (1 - static_cast<double>(effect)));
  // The product is taken in 64 bits before dividing.
  return static_cast<std::int32_t>(std::min<std::int64_t>(trials, std::int64_t{trials} * hauls / span));
}

void ExpectSameAnswer(const TargetAnswer& answer, const TargetAnswer& expected) {
  EXPECT_EQ(answer.reached, expected.reached);
  EXPECT_EQ(answer.hauls, expected.hauls);
  EXPECT_EQ(answer.haulsLow, expected.haulsLow);
  EXPECT_EQ(answer.haulsHigh, expected.haulsHigh);
  EXPECT_EQ(answer.error, expected.error);
  ASSERT_EQ(answer.estimate.has_value(), expected.estimate.has_value());
  if (answer.estimate) {
    EXPECT_EQ(answer.estimate->hauls, expected.estimate->hauls);
    EXPECT_EQ(answer.estimate->successes, expected.estimate->successes);
    EXPECT_EQ(answer.estimate->power, expected.estimate->power);
    EXPECT_EQ(answer.estimate->low, expected.estimate->low);
    EXPECT_EQ(answer.estimate->high, expected.estimate->high);
  }
}

// Compares sizes, errors, successes and both interval ends; the power itself is not compared here.
void ExpectSamePoints(const std::vector<CurvePoint>& points, const std::vector<CurvePoint>& expected) {
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].hauls, expected[i].hauls) << i;
    ASSERT_EQ(points[i].values.size(), expected[i].values.size()) << i;
    for (std::size_t r = 0; r < points[i].values.size(); ++r) {
      const CurveValue &value = points[i].values[r], &wanted = expected[i].values[r];
      EXPECT_EQ(value.error, wanted.error) << i << ", " << r;
      ASSERT_EQ(value.estimate.has_value(), wanted.estimate.has_value()) << i << ", " << r;
      if (!value.estimate) continue;
      EXPECT_EQ(value.estimate->successes, wanted.estimate->successes) << i << ", " << r;
      EXPECT_EQ(value.estimate->low, wanted.estimate->low) << i << ", " << r;
      EXPECT_EQ(value.estimate->high, wanted.estimate->high) << i << ", " << r;
    }
  }
}

// One study request: test, target power, largest search size and the curve asked for.
struct EngineCase {
  const char* name;
  TestKind test;
  double target;
  std::int32_t maxHauls;
  CurveRequest curve;
};

TEST(PowerStudy, FiguresAreTheEnginesSearchesAndCurves) {
  constexpr std::int32_t Trials = 2000;
  const EngineCase cases[] = {
      {"listed curve", TestKind::LowerLimit, 80, 20000, ListedCurve{{4, 20, 36, 100, 300}}},
      {"automatic curve beyond the answers", TestKind::LowerLimit, 80, 20000, AutomaticCurve{0}},
      {"automatic curve up to a size", TestKind::StandardError, 90.5, 300, AutomaticCurve{300}},
      {"search ending below the answers", TestKind::LowerLimit, 80, 100, ListedCurve{{98, 100}}},
  };
  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.name);
    PowerStudyRequest request;
    request.records = DefaultRecords(c.test);
    request.trials = Trials;
    request.target = TargetRequest{c.target, c.maxHauls};
    request.curve = c.curve;
    // Without hooks the study uses the real engine.
    const std::optional<PowerStudyResult> result = RunPowerStudy(request);
    ASSERT_TRUE(result.has_value());

    const PowerEngine engine(request.records.data, request.records.settings, c.test, Trials);
    const std::vector<float> effects = {0.3f, 0.5f, 0.7f, 0.9f};
    ASSERT_TRUE(result->target.has_value());
    EXPECT_EQ(result->target->target, c.target);
    EXPECT_EQ(result->target->trials, Trials);
    EXPECT_EQ(result->target->maxHauls, c.maxHauls);
    EXPECT_EQ(result->target->effects, effects);
    ASSERT_EQ(result->target->answers.size(), 4u);
    std::vector<TargetAnswer> expected;
    for (std::size_t r = 0; r < 4; ++r) {
      SCOPED_TRACE(effects[r]);
      // The engine's own search for each reduction is the reference.
      expected.push_back(SearchTargetHauls(engine, effects[r], c.target, c.maxHauls));
      ExpectSameAnswer(result->target->answers[r], expected.back());
    }

    ASSERT_TRUE(result->curve.has_value());
    EXPECT_EQ(result->curve->trials, Trials);
    EXPECT_EQ(result->curve->effects, effects);
    std::vector<std::int32_t> sizes;
    if (const auto* listed = std::get_if<ListedCurve>(&c.curve)) {
      sizes = listed->sizes;
      // A listed curve's range is its last listed size.
      EXPECT_EQ(result->curve->range, sizes.back());
    } else {
      // An automatic curve's range comes from the engine's answers, the curve's set size and the
      // search limit.
      const std::int32_t range = PlottedRange(expected, std::get<AutomaticCurve>(c.curve).largestSize, c.maxHauls);
      EXPECT_EQ(result->curve->range, range);
      sizes = CurveSizesUpTo(range);
    }
    ExpectSamePoints(result->curve->points, PowerCurve(engine, effects, sizes));
  }
}

TEST(PowerStudy, OnlyWhatIsAskedFor) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 100;
  std::atomic<int> cells = 0;
  PowerStudyHooks hooks;
  hooks.successesAt = [&](float effect, std::int32_t hauls) {
    ++cells;
    return RisingSuccesses(effect, hauls, 100);
  };
  // Nothing asked for, so no cell is evaluated.
  const std::optional<PowerStudyResult> nothing = RunPowerStudy(request, hooks);
  ASSERT_TRUE(nothing.has_value());
  EXPECT_FALSE(nothing->target.has_value());
  EXPECT_FALSE(nothing->curve.has_value());
  EXPECT_EQ(cells, 0);

  request.curve = ListedCurve{{8, 10}};
  const std::optional<PowerStudyResult> curveOnly = RunPowerStudy(request, hooks);
  ASSERT_TRUE(curveOnly.has_value());
  EXPECT_FALSE(curveOnly->target.has_value());
  ASSERT_TRUE(curveOnly->curve.has_value());
  EXPECT_EQ(curveOnly->curve->points.size(), 2u);
  // Two sizes of four reductions make 8 cells.
  EXPECT_EQ(cells, 8);

  // An automatic curve without a search draws the whole default search range.
  request.curve = AutomaticCurve{0};
  const std::optional<PowerStudyResult> automatic = RunPowerStudy(request, hooks);
  ASSERT_TRUE(automatic.has_value());
  // Without a search the automatic curve runs to PowerLimits::DefaultMaxHauls.
  EXPECT_EQ(automatic->curve->range, PowerLimits::DefaultMaxHauls);
  EXPECT_EQ(automatic->curve->points.back().hauls, PowerLimits::DefaultMaxHauls);
}

TEST(PowerStudy, StandInTakesTheEnginesPlace) {
  constexpr std::int32_t Trials = 1000;
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = Trials;
  request.target = TargetRequest{50, 2000};
  request.curve = ListedCurve{{100, 600, 1200}};
  PowerStudyHooks hooks;
  // The 90 % reduction's cells overflow from 1000 hauls on, as a cell of
  // huge catches does; the others rise steadily.
  hooks.successesAt = [](float effect, std::int32_t hauls) {
    // Thrown as an Error, so the study treats it as the cell's error.
    if (effect == 0.9f && hauls >= 1000) throw Error("Integer overflow");
    return RisingSuccesses(effect, hauls, Trials);
  };
  const std::optional<PowerStudyResult> result = RunPowerStudy(request, hooks);
  ASSERT_TRUE(result.has_value());

  // 50 % needs 500 * (1 - effect) hauls: 350 for 30 %, 250 for 50 %, 150 for 70 %.
  const std::int32_t answers[] = {350, 250, 150};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const TargetAnswer& answer = result->target->answers[r];
    ASSERT_TRUE(answer.reached);
    EXPECT_EQ(answer.hauls, answers[r]);
    // At the answer exactly half the trials succeed: for 30 %, 1000 * 350 / 700 = 500.
    EXPECT_EQ(answer.estimate->successes, Trials / 2);
    EXPECT_EQ(answer.error, "");
  }
  // The 90 % search reaches 50 % at 50 hauls, far below its overflow.
  EXPECT_TRUE(result->target->answers[3].reached);
  // With a span of 100, 1000 * 50 / 100 = 500 successes.
  EXPECT_EQ(result->target->answers[3].hauls, 50);

  const std::vector<CurvePoint>& points = result->curve->points;
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Only the first three reductions, since the 90 % column fails at 1200 hauls.
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(points[i].values[r].estimate->successes,
                RisingSuccesses(result->curve->effects[r], points[i].hauls, Trials))
          << i << ", " << r;
    }
  }
  EXPECT_TRUE(points[1].values[3].estimate.has_value()) << "600 hauls do not overflow";
  // 1200 hauls of the 90 % reduction throw, so the cell holds the error and no estimate.
  EXPECT_FALSE(points[2].values[3].estimate.has_value());
  EXPECT_EQ(points[2].values[3].error, "Integer overflow");

  // A stand-in's fault that is no cell's error is not taken for one.
  hooks.successesAt = [](float, std::int32_t) -> std::int32_t { throw std::logic_error("a fault"); };
  EXPECT_THROW(RunPowerStudy(request, hooks), std::logic_error);
}

TEST(PowerStudy, OverflowEndsTheSearchWithItsMessage) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 1000;
  request.target = TargetRequest{80, 2000};
  PowerStudyHooks hooks;
  // Every size from 64 on throws, and every reduction needs more: 80 % for 30 % needs 560 hauls.
  hooks.successesAt = [](float effect, std::int32_t hauls) {
    if (hauls >= 64) throw Error("Integer overflow");
    return RisingSuccesses(effect, hauls, 1000);
  };
  const std::optional<PowerStudyResult> result = RunPowerStudy(request, hooks);
  ASSERT_TRUE(result.has_value());
  for (const TargetAnswer& answer : result->target->answers) {
    // 90 % reaches 80 % at 80 hauls, beyond the overflow, like the others.
    EXPECT_FALSE(answer.reached);
    EXPECT_EQ(answer.error, "Integer overflow");
    // The error ends each search without an estimate.
    EXPECT_FALSE(answer.estimate.has_value());
  }
}

// What the hooks were told, in order.
struct Told {
  // The hooks may be called from several threads, so each note is added under the lock.
  std::mutex mutex;
  std::vector<std::string> events;
  void Note(const std::string& event) {
    const std::lock_guard lock(mutex);
    events.push_back(event);
  }
};

PowerStudyHooks Recording(Told& told) {
  PowerStudyHooks hooks;
  // Notes how many answers, the range and how many points the first report carries.
  hooks.answersFound = [&told](const PowerStudyResult& answers) {
    told.Note("answers " + std::to_string(answers.target ? answers.target->answers.size() : 0) + ", range " +
              std::to_string(answers.curve ? answers.curve->range : 0) + ", points " +
              std::to_string(answers.curve ? answers.curve->points.size() : 0));
  };
  // Notes the sizes of each batch of points as they arrive.
  hooks.pointsFound = [&told](const std::vector<CurvePoint>& points) {
    std::string sizes;
    for (const CurvePoint& point : points) sizes += " " + std::to_string(point.hauls);
    told.Note("points" + sizes);
  };
  hooks.stepsDone = [&told](int done, int total) {
    told.Note("steps " + std::to_string(done) + " of " + std::to_string(total));
  };
  return hooks;
}

// Progress counts the searches first, then the curve's sizes. Before the answers, the total is the
// four searches plus the most sizes an automatic curve may have, 54 - 4 = 50. Once the range of 14
// is known it becomes 4 + 6 sizes = 10, and the sizes are reported in batches with their steps.
TEST(PowerStudy, ProgressCountsSearchesThenSizes) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 100;
  request.target = TargetRequest{80, 30};
  request.curve = AutomaticCurve{14};  // 4, 6, ... 14
  Told told;
  PowerStudyHooks hooks = Recording(told);
  hooks.successesAt = [](float effect, std::int32_t hauls) { return RisingSuccesses(effect, hauls, 100); };
  const std::optional<PowerStudyResult> watched = RunPowerStudy(request, hooks);
  ASSERT_TRUE(watched.has_value());
  // Before the answers the curve's sizes are not known: the most an automatic curve has.
  const std::vector<std::string> expected = {
      "steps 1 of 54", "steps 2 of 54", "steps 3 of 54", "steps 4 of 54", "answers 4, range 14, points 0",
      "points 4 6 8 10", "steps 8 of 10", "points 12 14", "steps 10 of 10"};
  EXPECT_EQ(told.events, expected);

  // A listed curve's sizes are known from the start; no search, no answers to wait for.
  request.target.reset();
  // Five listed sizes: the total is 5 from the start, and the single answers report comes first
  // with range 20.
  request.curve = ListedCurve{{4, 8, 12, 16, 20}};
  told.events.clear();
  ASSERT_TRUE(RunPowerStudy(request, hooks).has_value());
  const std::vector<std::string> listed = {"answers 0, range 20, points 0", "points 4 8 12 16", "steps 4 of 5",
                                           "points 20", "steps 5 of 5"};
  EXPECT_EQ(told.events, listed);

  // Unwatched, the same figures come in one piece.
  PowerStudyHooks unwatched;
  unwatched.successesAt = hooks.successesAt;
  request.target = TargetRequest{80, 30};
  request.curve = AutomaticCurve{14};
  const std::optional<PowerStudyResult> quiet = RunPowerStudy(request, unwatched);
  ASSERT_TRUE(quiet.has_value());
  ExpectSamePoints(quiet->curve->points, watched->curve->points);
  for (std::size_t r = 0; r < 4; ++r) ExpectSameAnswer(quiet->target->answers[r], watched->target->answers[r]);
}

struct CancelCase {
  const char* name;
  // 0 means the flag is up before the study starts.
  int cancelAtCell;  // the stand-in's call that raises the flag, from 1; 0: raised before the start
};

TEST(PowerStudy, CancelEndsItAndReportsNothing) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 200;
  request.target = TargetRequest{80, 1000};
  request.curve = ListedCurve{{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}};
  const CellSuccessesAt rising = [](float effect, std::int32_t hauls) { return RisingSuccesses(effect, hauls, 200); };

  // Uncancelled: the searches' cells, then 12 sizes of 4 reductions.
  std::atomic<int> calls = 0;
  int searchCells = 0;
  PowerStudyHooks uncancelled;
  uncancelled.successesAt = [&](float effect, std::int32_t hauls) {
    ++calls;
    return rising(effect, hauls);
  };
  uncancelled.answersFound = [&](const PowerStudyResult&) { searchCells = calls; };
  ASSERT_TRUE(RunPowerStudy(request, uncancelled).has_value());
  // After the searches come 12 sizes of 4 reductions, 48 cells.
  ASSERT_EQ(calls, searchCells + 48);
  // More than eight search cells leave room for a cancel inside the searches.
  ASSERT_GT(searchCells, 8);

  const CancelCase cases[] = {
      {"before the start", 0},
      {"in the first search", 3},
      {"at the last search's last cell", searchCells},
      {"in the curve", searchCells + 10},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    // The flag starts raised only for the case numbered 0.
    std::atomic<bool> cancel = c.cancelAtCell == 0;
    Told told;
    PowerStudyHooks hooks = Recording(told);
    hooks.cancelled = [&cancel] { return cancel.load(); };
    hooks.successesAt = [&](float effect, std::int32_t hauls) {
      // The call number is counted on an atomic, since curve cells may run on several threads.
      if (++calls == c.cancelAtCell) {
        told.Note("cancel");
        cancel = true;
      }
      return rising(effect, hauls);
    };
    // A cancelled study returns nullopt.
    EXPECT_FALSE(RunPowerStudy(request, hooks).has_value());
    if (c.cancelAtCell == 0) {
      EXPECT_EQ(calls, 0);
      EXPECT_TRUE(told.events.empty());
      continue;
    }
    ASSERT_FALSE(told.events.empty());
    EXPECT_EQ(told.events.back(), "cancel") << "nothing is reported once the cancel is seen";
    // A search asks for its cells one by one: none is asked for after the
    // cancel. The curve's cells run side by side, and those already started
    // may end.
    if (c.cancelAtCell <= searchCells) {
      EXPECT_EQ(calls, c.cancelAtCell);
    }
  }
}

// Compares every row's inputs, built moments, error and answers, naming the mean and ratio of a
// failing row.
void ExpectSameRateMap(const RateMap& map, const RateMap& expected) {
  EXPECT_EQ(map.trials, expected.trials);
  EXPECT_EQ(map.target, expected.target);
  EXPECT_EQ(map.maxHauls, expected.maxHauls);
  EXPECT_EQ(map.effects, expected.effects);
  ASSERT_EQ(map.rows.size(), expected.rows.size());
  for (std::size_t i = 0; i < map.rows.size(); ++i) {
    SCOPED_TRACE(map.rows[i].mean + " x " + map.rows[i].ratio);
    EXPECT_EQ(map.rows[i].mean, expected.rows[i].mean);
    EXPECT_EQ(map.rows[i].ratio, expected.rows[i].ratio);
    EXPECT_EQ(map.rows[i].data, expected.rows[i].data);
    EXPECT_EQ(map.rows[i].builtMean, expected.rows[i].builtMean);
    EXPECT_EQ(map.rows[i].builtVariance, expected.rows[i].builtVariance);
    EXPECT_EQ(map.rows[i].error, expected.rows[i].error);
    ASSERT_EQ(map.rows[i].results.size(), expected.rows[i].results.size());
    for (std::size_t r = 0; r < map.rows[i].results.size(); ++r) {
      ExpectSameAnswer(map.rows[i].results[r], expected.rows[i].results[r]);
    }
  }
}

TEST(PowerStudy, MapsAreTheEnginesMapsWithTheTargetsPowerAndLargestSize) {
  constexpr std::int32_t Trials = 300;
  PowerStudyRequest request;
  request.records = DefaultRecords(TestKind::StandardError);
  request.trials = Trials;
  // The target is the text "62.5" read as a decimal and turned into a power.
  request.target = TargetRequest{TargetPower(PlainDecimalDigits("62.5").value()), 400};
  // Reductions 90, 20 and 45 %, in that order, over sizes 4, 40, 120 and 398.
  request.map = MapRequest{{90, 20, 45}, {4, 40, 120, 398}};
  request.rateMap = RateMapAxes{{"0.3", "1.5"}, {"2.6", "1.16"}};
  const std::optional<PowerStudyResult> result = RunPowerStudy(request);
  ASSERT_TRUE(result.has_value());

  const PowerEngine engine(request.records.data, request.records.settings, request.records.test, Trials);
  ASSERT_TRUE(result->map.has_value());
  const PowerMap expected =
      ComputePowerMap(engine, {request.map->percents, request.map->sizes, request.target->power});
  EXPECT_EQ(result->map->trials, Trials);
  EXPECT_EQ(result->map->percents, expected.percents);
  EXPECT_EQ(result->map->effects, expected.effects);
  ExpectSamePoints(result->map->points, expected.points);
  EXPECT_EQ(result->map->detectable, expected.detectable);
  // Sizes 4 and 40 detect none of the map's reductions; 120 detects 90 % and 398 detects 45 %.
  EXPECT_EQ(expected.detectable,
            (std::vector<std::optional<std::int32_t>>{std::nullopt, std::nullopt, 90, 45}))
      << "sizes that detect nothing and sizes that detect reductions of the map";

  ASSERT_TRUE(result->rateMap.has_value());
  // The rate map is computed with the target's power and its largest size of 400.
  ExpectSameRateMap(*result->rateMap,
                    ComputeRateMap({request.rateMap->means, request.rateMap->ratios, request.target->power, 400},
                                   request.records.settings, request.records.test, Trials));

  // Without a target the map has no least detectable reductions.
  request.target.reset();
  // The rate map is dropped too, since one without a target is refused.
  request.rateMap.reset();
  const std::optional<PowerStudyResult> untargeted = RunPowerStudy(request);
  ASSERT_TRUE(untargeted.has_value());
  EXPECT_TRUE(untargeted->map->detectable.empty());
  ExpectSamePoints(untargeted->map->points, expected.points);
  EXPECT_FALSE(untargeted->rateMap.has_value());
}

TEST(PowerStudy, TheMapTakesTheStandInAndCountsItsSizesAsSteps) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 100;
  request.curve = ListedCurve{{20, 40}};
  // Sizes 4 to 1000 make (1000 - 4) / 2 + 1 = 499 map sizes, so 2 + 499 = 501 steps.
  request.map = MapRequest{{30, 70}, CurveSizes(4, 1000, 2)};
  Told told;
  PowerStudyHooks hooks = Recording(told);
  hooks.successesAt = [](float effect, std::int32_t hauls) { return RisingSuccesses(effect, hauls, 100); };
  const std::optional<PowerStudyResult> result = RunPowerStudy(request, hooks);
  ASSERT_TRUE(result.has_value());
  for (const CurvePoint& point : result->map->points) {
    for (std::size_t j = 0; j < 2; ++j) {
      EXPECT_EQ(point.values[j].estimate->successes, RisingSuccesses(result->map->effects[j], point.hauls, 100))
          << point.hauls << ", " << j;
    }
  }
  // The curve's two sizes, then the map's 499 in pieces; every step is of 501.
  ASSERT_GT(told.events.size(), 5u);
  // Events 0 and 1 are the answers report and the curve's points; the third is the curve's last
  // step.
  EXPECT_EQ(told.events[2], "steps 2 of 501");
  EXPECT_EQ(told.events.back(), "steps 501 of 501");
  int last = 2;
  for (std::size_t i = 3; i < told.events.size(); ++i) {
    // substr(6) skips "steps ", leaving the count done; each later count must rise.
    const int done = std::stoi(told.events[i].substr(6));
    EXPECT_GT(done, last) << told.events[i];
    last = done;
  }
}

TEST(PowerStudy, CancelInAMapEndsTheStudy) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 100;
  request.target = TargetRequest{80, 100};
  request.map = MapRequest{{30, 70}, CurveSizes(4, 1000, 2)};
  request.rateMap = RateMapAxes{{"0.3", "0.74", "1.5"}, {"2.6"}};
  const CellSuccessesAt rising = [](float effect, std::int32_t hauls) { return RisingSuccesses(effect, hauls, 100); };

  // In the reduction x size map, at one of its cells.
  std::atomic<bool> cancel = false;
  std::atomic<int> calls = 0;
  Told told;
  PowerStudyHooks hooks = Recording(told);
  hooks.cancelled = [&cancel] { return cancel.load(); };
  int searchCells = 0;
  // Search cells are counted up to the answers, so the cancel falls 300 cells into the map.
  hooks.answersFound = [&](const PowerStudyResult&) { searchCells = calls; };
  hooks.successesAt = [&](float effect, std::int32_t hauls) {
    if (++calls == searchCells + 300) {
      told.Note("cancel");
      cancel = true;
    }
    return rising(effect, hauls);
  };
  EXPECT_FALSE(RunPowerStudy(request, hooks).has_value());
  ASSERT_FALSE(told.events.empty());
  EXPECT_EQ(told.events.back(), "cancel") << "nothing is reported once the cancel is seen";
  // The map has 2 reductions times 499 sizes, 998 cells.
  EXPECT_LT(calls, searchCells + 998) << "the map's cells after the cancel are left undone";

  // In the rate map, once its first mean's row is done.
  cancel = false;
  told.events.clear();
  hooks.successesAt = rising;
  // 4 searches, 499 map sizes and 3 rate-map rows make 506 steps; the flag rises at 504, after the
  // first mean's row.
  hooks.stepsDone = [&](int done, int total) {
    told.Note("steps " + std::to_string(done) + " of " + std::to_string(total));
    if (done == total - 2) cancel = true;
  };
  EXPECT_FALSE(RunPowerStudy(request, hooks).has_value());
  ASSERT_FALSE(told.events.empty());
  EXPECT_EQ(told.events.back(), "steps 504 of 506");
}

struct RefusedCase {
  const char* name;
  std::int32_t trials;
  std::optional<TargetRequest> target;
  std::optional<CurveRequest> curve;
  std::optional<MapRequest> map = {};
  std::optional<RateMapAxes> rateMap = {};
  std::optional<DataUncertaintyRequest> dataUncertainty = {};
};

TEST(PowerStudy, RequestOutsideTheLimitsIsRefused) {
  const std::vector<std::int32_t> tooMany(PowerLimits::MostExplicitCurveSizes + 1, 4);
  // Each case breaks one limit; requests without a target but with a rate map or resamples are
  // refused too.
  const RefusedCase refused[] = {
      {"no trials", 0, {}, {}},
      {"trials beyond the most", PowerLimits::MostTrials + 1, {}, {}},
      {"target zero", 100, TargetRequest{0, 100}, {}},
      {"target a hundred", 100, TargetRequest{100, 100}, {}},
      {"search below the smallest size", 100, TargetRequest{80, 3}, {}},
      {"search beyond the most hauls", 100, TargetRequest{80, PowerLimits::MostHauls + 1}, {}},
      {"odd size", 100, {}, ListedCurve{{4, 7}}},
      {"size below 4", 100, {}, ListedCurve{{2}}},
      {"size beyond the most hauls", 100, {}, ListedCurve{{PowerLimits::MostHauls + 2}}},
      {"too many sizes", 100, {}, ListedCurve{tooMany}},
      {"automatic curve below 4", 100, {}, AutomaticCurve{3}},
      {"automatic curve beyond the most hauls", 100, {}, AutomaticCurve{PowerLimits::MostHauls + 1}},
      {"map at 0 %", 100, {}, {}, MapRequest{{0, 50}, {20}}},
      {"map at an odd size", 100, {}, {}, MapRequest{{50}, {21}}},
      {"map beyond the most hauls", 100, {}, {}, MapRequest{{50}, {PowerLimits::MostHauls + 2}}},
      {"map of too many reductions", 100, {}, {},
       MapRequest{std::vector<std::int32_t>(PowerLimits::MostMapEffects + 1, 50), {20}}},
      {"map without sizes", 100, {}, {}, MapRequest{{50}, {}}},
      {"rate map without a target", 100, {}, {}, {}, RateMapAxes{{"0.74"}, {"2"}}},
      {"rate map ratio of 1", 100, TargetRequest{80, 100}, {}, {}, RateMapAxes{{"0.74"}, {"1"}}},
      {"rate map mean with a comma", 100, TargetRequest{80, 100}, {}, {}, RateMapAxes{{"0,74"}, {"2"}}},
      {"rate map of too many means", 100, TargetRequest{80, 100}, {}, {},
       RateMapAxes{std::vector<std::string>(PowerLimits::MostRateMapMeans + 1, "1"), {"2"}}},
      {"data uncertainty without a target", 100, {}, {}, {}, {}, DataUncertaintyRequest{10, false}},
      {"no resamples", 100, TargetRequest{80, 100}, {}, {}, {}, DataUncertaintyRequest{0, false}},
      {"resamples beyond the most", 100, TargetRequest{80, 100}, {}, {}, {},
       DataUncertaintyRequest{PowerLimits::MostResamples + 1, false}},
  };
  std::atomic<int> calls = 0;
  PowerStudyHooks hooks;
  // Counts cells, which must stay at zero: refusal comes before any evaluation.
  hooks.successesAt = [&calls](float, std::int32_t) {
    ++calls;
    return 0;
  };
  for (const RefusedCase& c : refused) {
    SCOPED_TRACE(c.name);
    PowerStudyRequest request;
    request.records = DefaultRecords();
    request.trials = c.trials;
    request.target = c.target;
    request.curve = c.curve;
    request.map = c.map;
    request.rateMap = c.rateMap;
    request.dataUncertainty = c.dataUncertainty;
    EXPECT_THROW(RunPowerStudy(request, hooks), std::invalid_argument);
  }
  EXPECT_EQ(calls, 0);

  // The limits themselves are accepted.
  PowerStudyRequest edge;
  edge.records = DefaultRecords();
  edge.trials = PowerLimits::MostTrials;
  edge.target = TargetRequest{99.9, PowerLimits::MostHauls};
  // The most listed sizes, every one at the most hauls.
  edge.curve = ListedCurve{std::vector<std::int32_t>(PowerLimits::MostExplicitCurveSizes, PowerLimits::MostHauls)};
  hooks.successesAt = [](float, std::int32_t) { return PowerLimits::MostTrials; };
  const std::optional<PowerStudyResult> result = RunPowerStudy(edge, hooks);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->target->answers[0].hauls, 4);
  EXPECT_EQ(result->curve->points.size(), std::size_t(PowerLimits::MostExplicitCurveSizes));
}

// With a target, the data uncertainty is the computation's own, with the
// target's power, trials and largest size, after the searches and the curve.
TEST(PowerStudy, DataUncertaintyFollowsTheTarget) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 300;
  request.target = TargetRequest{80, 2000};
  request.curve = ListedCurve{{40, 80}};
  request.dataUncertainty = DataUncertaintyRequest{5, false};
  Told told;
  PowerStudyHooks hooks = Recording(told);
  hooks.resamplesDone = [&told](int done, int total) {
    told.Note("resamples " + std::to_string(done) + " of " + std::to_string(total));
  };
  const std::optional<PowerStudyResult> result = RunPowerStudy(request, hooks);
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->dataUncertainty.has_value());
  const DataUncertaintyReport& report = *result->dataUncertainty;
  EXPECT_EQ(report.resamples, 5);
  EXPECT_EQ(report.trials, 300);
  EXPECT_EQ(report.maxHauls, 2000);

  UncertaintyRequest alone;
  alone.data = request.records.data;
  alone.settings = request.records.settings;
  alone.test = request.records.test;
  alone.resamples = 5;
  alone.target = 80;
  alone.trials = 300;
  alone.maxHauls = 2000;
  // The computation run alone on the same inputs is the reference.
  const UncertaintyResult expected = ComputeDataUncertainty(alone).value();
  EXPECT_EQ(report.result.error, "");
  ASSERT_EQ(report.result.reductions.size(), 4u);
  for (std::size_t r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const ReductionUncertainty& reduction = report.result.reductions[r];
    EXPECT_EQ(reduction.effect, expected.reductions[r].effect);
    EXPECT_EQ(reduction.answers, expected.reductions[r].answers);
    EXPECT_EQ(reduction.figures, expected.reductions[r].figures);
    // The data set's own answer in the lockstep is the target's.
    ExpectSameAnswer(reduction.own, result->target->answers[r]);
  }

  // Progress in resamples comes after the curve's last step and ends at all.
  const auto curveDone = std::find(told.events.begin(), told.events.end(), "steps 6 of 6");
  ASSERT_NE(curveDone, told.events.end());
  std::vector<std::string> afterCurve(curveDone + 1, told.events.end());
  ASSERT_FALSE(afterCurve.empty());
  EXPECT_EQ(afterCurve.back(), "resamples 5 of 5");
  // rfind with position 0 tests that each later event starts with "resamples ".
  for (const std::string& event : afterCurve) EXPECT_EQ(event.rfind("resamples ", 0), 0u) << event;

  // A data set showing a warning is not resampled: the error, no figures,
  // and the target as before.
  request.dataUncertainty->dataWarningShown = true;
  const std::optional<PowerStudyResult> refused = RunPowerStudy(request);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->dataUncertainty->result.error, UncertaintyNeedsText);
  EXPECT_TRUE(refused->dataUncertainty->result.reductions.empty());
  for (std::size_t r = 0; r < 4; ++r) ExpectSameAnswer(refused->target->answers[r], result->target->answers[r]);
}

TEST(PowerStudy, CancelInTheResamplesReportsNothing) {
  PowerStudyRequest request;
  request.records = DefaultRecords();
  request.trials = 200;
  request.target = TargetRequest{80, 2000};
  request.dataUncertainty = DataUncertaintyRequest{40, false};
  std::atomic<bool> cancel = false;
  Told told;
  PowerStudyHooks hooks = Recording(told);
  hooks.cancelled = [&cancel] { return cancel.load(); };
  // The first resample report raises the flag.
  hooks.resamplesDone = [&](int done, int) {
    told.Note("resamples " + std::to_string(done));
    told.Note("cancel");
    cancel = true;
  };
  EXPECT_FALSE(RunPowerStudy(request, hooks).has_value());
  ASSERT_FALSE(told.events.empty());
  EXPECT_EQ(told.events.back(), "cancel") << "nothing is reported once the cancel is seen";

  // A stand-in that finds the cancel and stops reports nothing either.
  cancel = false;
  hooks.resamplesDone = {};
  hooks.dataUncertaintyAt = [&cancel](const UncertaintyRequest&, const UncertaintyHooks& given) {
    cancel = true;
    EXPECT_TRUE(given.cancelled());
    return std::optional<UncertaintyResult>();
  };
  EXPECT_FALSE(RunPowerStudy(request, hooks).has_value());
}

// The request the stand-in is given is the target's search on the records.
TEST(PowerStudy, StandInTakesTheDataUncertaintysPlace) {
  PowerStudyRequest request;
  request.records = DefaultRecords(TestKind::StandardError);
  request.trials = 100;
  request.target = TargetRequest{75.5, 300};
  request.dataUncertainty = DataUncertaintyRequest{7, true};
  PowerStudyHooks hooks;
  hooks.successesAt = [](float effect, std::int32_t hauls) { return RisingSuccesses(effect, hauls, 100); };
  std::optional<UncertaintyRequest> asked;
  // Keeps a copy of the request and returns two empty reductions, which the report must pass on.
  hooks.dataUncertaintyAt = [&asked](const UncertaintyRequest& given, const UncertaintyHooks&) {
    asked = given;
    UncertaintyResult result;
    result.reductions.resize(2);
    return std::optional<UncertaintyResult>(result);
  };
  const std::optional<PowerStudyResult> result = RunPowerStudy(request, hooks);
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->data, request.records.data);
  EXPECT_TRUE(asked->warningShown);
  EXPECT_EQ(asked->settings, request.records.settings);
  EXPECT_EQ(asked->test, TestKind::StandardError);
  EXPECT_EQ(asked->resamples, 7);
  EXPECT_EQ(asked->target, TargetPower(75.5));
  EXPECT_EQ(asked->trials, 100);
  EXPECT_EQ(asked->maxHauls, 300);
  EXPECT_EQ(result->dataUncertainty->result.reductions.size(), 2u);
}

struct WindowCase {
  const char* name;
  std::int32_t largestSize;
  std::int32_t maxHauls;
  std::int32_t curveTo;
};

// A set size of 0 searches to 20000 with an automatic curve; 2 is raised to the smallest size, 4.
// A size of 300 or 301 becomes both the search limit and the curve's size, odd as given.
TEST(TargetAndCurves, TheWindowsRequest) {
  const WindowCase cases[] = {
      {"automatic", 0, 20000, 0},
      {"below the smallest size", 2, 4, 4},
      {"set", 300, 300, 300},
      {"odd, as set", 301, 301, 301},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PowerStudyRequest request = TargetAndCurves(DefaultRecords(), 500, 75.5, c.largestSize);
    EXPECT_EQ(request.records, DefaultRecords());
    EXPECT_EQ(request.trials, 500);
    ASSERT_TRUE(request.target.has_value());
    EXPECT_EQ(request.target->power, 75.5);
    EXPECT_EQ(request.target->maxHauls, c.maxHauls);
    ASSERT_TRUE(request.curve.has_value());
    EXPECT_EQ(std::get<AutomaticCurve>(*request.curve).largestSize, c.curveTo);
  }
}

}  // namespace
}  // namespace quorvel::test
