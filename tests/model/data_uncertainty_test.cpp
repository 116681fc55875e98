// SPDX-License-Identifier: GPL-3.0-or-later
// The data uncertainty as a whole: when it can be computed, that the shared
// way gives the plain way's answers and figures (resamples not reached, not
// evaluable, raising errors), whatever the threads, and that a cancelled
// computation reports nothing.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/data_resamples.h"
#include "model/data_uncertainty.h"
#include "model/memory_fields.h"
#include "model/power_engine.h"
#include "model/worker_pool.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// The tests read Effects[1] to Effects[4] as the four reductions, so Effects[0] is never searched.
// The first number of calibration is the count of pseudo-fisheries, as the "of 30" progress for
// {30, 25} later shows.
UncertaintyRequest Request(const THaulData& data, std::int32_t resamples, std::int32_t trials) {
  UncertaintyRequest request;
  request.data = data;
  request.settings = SettingsWithCriterion(0.5f);
  request.settings.Effects = {0, 0.3f, 0.5f, 0.7f, 0.9f};
  request.resamples = resamples;
  request.trials = trials;
  request.calibration = {20, 20};  // the calibration's own tests take its full size
  return request;
}

// The estimate is compared only when the plain answer has one. The ASSERT ends the helper before
// any dereference if only one side has an estimate.
void ExpectSameAnswer(const TargetAnswer& shared, const TargetAnswer& plain) {
  EXPECT_EQ(shared.reached, plain.reached);
  EXPECT_EQ(shared.hauls, plain.hauls);
  EXPECT_EQ(shared.haulsLow, plain.haulsLow);
  EXPECT_EQ(shared.haulsHigh, plain.haulsHigh);
  EXPECT_EQ(shared.error, plain.error);
  ASSERT_EQ(shared.estimate.has_value(), plain.estimate.has_value());
  if (plain.estimate) {
    EXPECT_EQ(shared.estimate->hauls, plain.estimate->hauls);
    EXPECT_EQ(shared.estimate->successes, plain.estimate->successes);
  }
}

// The reduction counts are asserted equal first, so the loop never indexes past the shorter
// vector. The trace numbers each reduction from 1.
void ExpectSameResult(const UncertaintyResult& shared, const UncertaintyResult& plain) {
  EXPECT_EQ(shared.error, plain.error);
  ASSERT_EQ(shared.reductions.size(), plain.reductions.size());
  for (std::size_t i = 0; i < plain.reductions.size(); ++i) {
    SCOPED_TRACE("reduction " + std::to_string(i + 1));
    EXPECT_EQ(shared.reductions[i].effect, plain.reductions[i].effect);
    ExpectSameAnswer(shared.reductions[i].own, plain.reductions[i].own);
    EXPECT_EQ(shared.reductions[i].answers, plain.reductions[i].answers);
    EXPECT_EQ(shared.reductions[i].figures, plain.reductions[i].figures);
    EXPECT_EQ(shared.reductions[i].calibrated, plain.reductions[i].calibrated);
  }
  EXPECT_EQ(shared.calibration, plain.calibration);
}

// A refused request still returns a result, with error set to UncertaintyNeedsText and no
// reductions; an accepted one has four reductions. The one-by-one way must give the same error.
// The hauls cases put the limit exactly between 100000 and 100001.
TEST(DataUncertainty, NeedsHaulsWithCatchesNoWarningAndAtMostOneHundredThousandHauls) {
  struct Case {
    const char* name;
    THaulData data;
    bool warning;
    bool computed;
  };
  const Case cases[] = {
      {"default data", DefaultData(), false, true},
      {"a warning beside the data", DefaultData(), true, false},
      {"no haul with catches", DataSet({}, 62), false, false},
      {"100000 hauls", DataSet({1, 2}, 100000), false, true},
      {"100001 hauls", DataSet({1, 2}, 100001), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UncertaintyRequest request = Request(c.data, 2, 20);
    request.warningShown = c.warning;
    request.maxHauls = 16;
    const std::optional<UncertaintyResult> result = ComputeDataUncertainty(request);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->error, c.computed ? "" : UncertaintyNeedsText);
    EXPECT_EQ(result->reductions.size(), c.computed ? 4u : 0u);
    EXPECT_EQ(ComputeDataUncertaintyOneByOne(request).error, result->error);
  }
  EXPECT_EQ(UncertaintyNeedsText,
            "Data uncertainty needs observed hauls with catches, no warning and at most 100000 hauls");

  // A fresh MemoryFields shows no warning. Either CatchesExceedHaulsLabel or Over200Label, shown
  // alone, makes DataWarningShown true.
  MemoryFields fields;
  EXPECT_FALSE(DataWarningShown(fields));
  fields.SetVisible(Field::CatchesExceedHaulsLabel, true);
  EXPECT_TRUE(DataWarningShown(fields));
  fields.SetVisible(Field::CatchesExceedHaulsLabel, false);
  fields.SetVisible(Field::Over200Label, true);
  EXPECT_TRUE(DataWarningShown(fields));
}

TEST(DataUncertainty, SharedGivesThePlainAnswersAndFigures) {
  // 200 hauls with catches among 230: about half the resamples hold more
  // than the record does. Nine hauls of 15 among 10 never reach a target
  // of 80 % at no reduction, and overflow on the way up.
  std::vector<std::int32_t> crowded(150, 1);
  crowded.insert(crowded.end(), 50, 2);
  struct Case {
    const char* name;
    THaulData data;
    std::array<float, 5> effects;
    TestKind test;
    std::int32_t resamples, trials;
    const char* leftOutFor;  // the error of the resamples left out in the first reduction; nullptr: none left out
  };
  // In the crowded case, resamples left out carry an empty error, unlike the "Integer overflow" of
  // the last case. This is why leftOutFor uses nullptr, not "", to mean that none are left out.
  const Case cases[] = {
      {"default data, lower limit", DefaultData(), {0, 0.3f, 0.5f, 0.7f, 0.9f}, TestKind::LowerLimit, 12, 400, nullptr},
      {"default data, standard error", DefaultData(), {0, 0.3f, 0.5f, 0.7f, 0.9f}, TestKind::StandardError, 12, 400,
       nullptr},
      {"more catches than the record holds", DataSet(crowded, 230), {0, 0.3f, 0.5f, 0.7f, 0.9f},
       TestKind::LowerLimit, 10, 200, ""},
      {"overflows", DataSet(std::vector<std::int32_t>(9, 15), 10), {0, 0.0f, 0.0f, 0.9f, 1.0f}, TestKind::LowerLimit,
       4, 100, "Integer overflow"},
  };
  // The shared and one-by-one results must agree field for field, and each reduction must hold one
  // answer per resample. The first reduction has resamples not evaluable exactly when the case
  // expects some left out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UncertaintyRequest request = Request(c.data, c.resamples, c.trials);
    request.settings.Effects = c.effects;
    request.test = c.test;
    const std::optional<UncertaintyResult> shared = ComputeDataUncertainty(request);
    ASSERT_TRUE(shared.has_value());
    const UncertaintyResult plain = ComputeDataUncertaintyOneByOne(request);
    ExpectSameResult(*shared, plain);
    ASSERT_EQ(shared->reductions.size(), 4u);
    for (const ReductionUncertainty& reduction : shared->reductions) {
      EXPECT_EQ(reduction.answers.size(), static_cast<std::size_t>(c.resamples));
    }
    const UncertaintyFigures& first = shared->reductions[0].figures;
    EXPECT_EQ(first.notEvaluable > 0, c.leftOutFor != nullptr);
    for (const ResampleAnswer& answer : shared->reductions[0].answers) {
      if (!answer.evaluable) {
        EXPECT_EQ(answer.error, c.leftOutFor);
      }
    }
  }
}

// ResampleCounts is called with the same count, so counts[b] matches resample b of the
// computation. Each is rebuilt with 62 hauls and searched with the same target and limit as the
// computation; own is the search on the data itself.
TEST(DataUncertainty, EachResampleAnswersAsItsCountsTypedWould) {
  const UncertaintyRequest request = Request(DefaultData(), 3, 500);
  const std::optional<UncertaintyResult> result = ComputeDataUncertainty(request);
  ASSERT_TRUE(result.has_value());
  const std::vector<CatchCounts> counts = ResampleCounts(request.data, 3);
  for (std::size_t b = 0; b < counts.size(); ++b) {
    const PowerEngine engine(*DataSetFromCounts(counts[b], 62), request.settings, request.test, request.trials);
    for (std::size_t i = 0; i < 4; ++i) {
      const TargetAnswer typed = SearchTargetHauls(engine, request.settings.Effects[i + 1], 80, 20000);
      EXPECT_EQ(result->reductions[i].answers[b].hauls, typed.hauls) << "resample " << b + 1 << ", reduction " << i + 1;
    }
  }
  const PowerEngine own(request.data, request.settings, request.test, request.trials);
  for (std::size_t i = 0; i < 4; ++i) {
    ExpectSameAnswer(result->reductions[i].own, SearchTargetHauls(own, request.settings.Effects[i + 1], 80, 20000));
  }
}

// The two pools, named one and four, must give identical results, so no answer may depend on which
// thread computes a resample or when it finishes.
TEST(DataUncertainty, AnswersDoNotDependOnTheThreads) {
  const UncertaintyRequest request = Request(DefaultData(), 30, 600);
  WorkerPool one(0), four(3);
  const std::optional<UncertaintyResult> alone = ComputeDataUncertainty(request, {}, one);
  const std::optional<UncertaintyResult> together = ComputeDataUncertainty(request, {}, four);
  ASSERT_TRUE(alone && together);
  ExpectSameResult(*together, *alone);
}

// Progress must begin at 0 done, rise strictly with each report, always give a total of 20, and
// end at 20 of 20.
TEST(DataUncertainty, ProgressCountsResamplesDone) {
  const UncertaintyRequest request = Request(DefaultData(), 20, 300);
  std::vector<std::pair<std::int32_t, std::int32_t>> reports;
  UncertaintyHooks hooks;
  hooks.resamplesDone = [&](std::int32_t done, std::int32_t total) { reports.emplace_back(done, total); };
  ASSERT_TRUE(ComputeDataUncertainty(request, hooks).has_value());
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front().first, 0);  // every search starts at 4 hauls
  EXPECT_EQ(reports.back(), std::make_pair(20, 20));
  for (std::size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GT(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports[i].second, 20);
  }
}

// The calibration runs once the resamples' searches have ended, and its
// levels read every reduction's answers; the plain figures stand beside.
TEST(DataUncertainty, CalibrationFollowsTheSearchesAndReadsTheirAnswers) {
  UncertaintyRequest request = Request(DefaultData(), 40, 300);
  request.calibration = {30, 25};
  std::vector<std::string> events;
  UncertaintyHooks hooks;
  hooks.resamplesDone = [&](std::int32_t done, std::int32_t) { events.push_back("resamples " + std::to_string(done)); };
  hooks.pseudoFisheriesDone = [&](std::int32_t done, std::int32_t total) {
    events.push_back("pseudo-fisheries " + std::to_string(done) + " of " + std::to_string(total));
  };
  const std::optional<UncertaintyResult> result = ComputeDataUncertainty(request, hooks);
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(CalibrationApplies(request));
  ASSERT_TRUE(result->calibration.has_value());
  // The calibration must equal CalibrateAssurance on the data and calibration settings alone. Each
  // reduction's calibrated figures must come from its own answers and its own point answer,
  // own.hauls.
  EXPECT_EQ(*result->calibration, *CalibrateAssurance(request.data, request.calibration));
  for (const ReductionUncertainty& reduction : result->reductions) {
    EXPECT_EQ(reduction.figures, FiguresOf(reduction.answers, reduction.own.hauls));
    ASSERT_TRUE(reduction.calibrated.has_value());
    EXPECT_EQ(*reduction.calibrated, CalibratedFiguresOf(reduction.answers, reduction.own.hauls, *result->calibration));
  }
  // The first pseudo-fishery report must come directly after the last resample report, and the
  // last event must be the calibration finishing.
  const auto started = std::find(events.begin(), events.end(), "pseudo-fisheries 0 of 30");
  ASSERT_NE(started, events.end());
  EXPECT_EQ(started[-1], "resamples 40");
  EXPECT_EQ(events.back(), "pseudo-fisheries 30 of 30");

  // A cancel raised in the calibration reports nothing.
  std::atomic<bool> cancel{false};
  hooks.cancelled = [&cancel] { return cancel.load(); };
  // Cancel is raised only once a pseudo-fishery is done, that is after every search has ended; the
  // result must still be nullopt.
  hooks.pseudoFisheriesDone = [&](std::int32_t done, std::int32_t) {
    if (done > 0) cancel = true;
  };
  EXPECT_FALSE(ComputeDataUncertainty(request, hooks).has_value());
}

TEST(DataUncertainty, CancelledComputationReportsNothing) {
  const UncertaintyRequest request = Request(DefaultData(), 20, 300);
  // A cancel already raised before the call also gives nullopt.
  std::atomic<bool> cancel{true};
  UncertaintyHooks hooks;
  hooks.cancelled = [&cancel] { return cancel.load(); };
  EXPECT_FALSE(ComputeDataUncertainty(request, hooks).has_value());

  // Raised while it runs, after the first resamples are done.
  cancel = false;
  // Exactly two reports are expected: the 0 report, then the first with done above 0, which raises
  // cancel. After that, no further progress is reported.
  int reports = 0;
  hooks.resamplesDone = [&](std::int32_t done, std::int32_t) {
    ++reports;
    if (done > 0) cancel = true;
  };
  EXPECT_FALSE(ComputeDataUncertainty(request, hooks).has_value());
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace quorvel::test
