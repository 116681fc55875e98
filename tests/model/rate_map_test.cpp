// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/rate_map.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/mean_var_data_set.h"
#include "model_fixture.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// Each case is the exact decimal product of the two texts, with trailing zeros dropped and bare
// forms such as ".5" and "2." accepted: 0.1 x 1.1 gives "0.11", not the double product's longer
// tail, and 1.5 x 5 gives "7.5".
TEST(VarianceText, TheExactProductOfTheTwoTexts) {
  struct Case {
    const char* mean;
    const char* ratio;
    const char* variance;
  };
  const Case cases[] = {
      {"0.74", "2.6", "1.924"}, {"0.5", "10", "5"},  {"1", "1.001", "1.001"}, {"0", "3", "0"},
      {".5", "2.", "1"},        {"1.5", "5", "7.5"}, {"0.3", "1.5", "0.45"},  {"0.1", "1.1", "0.11"},
  };
  for (const Case& c : cases) EXPECT_EQ(VarianceText(c.mean, c.ratio), c.variance) << c.mean << " x " << c.ratio;
}

// Each bad request is checked twice: RateMapRefusal must give the exact message, and
// ComputeRateMap must throw invalid_argument for the same request. This keeps the check and the
// computation in step.
TEST(RateMap, RefusesWhatIsNoMap) {
  struct Case {
    const char* name;
    std::vector<std::string> means, ratios;
    const char* refusal;
  };
  const Case cases[] = {
      {"no mean", {}, {"2"}, "a rate map needs at least one mean and one ratio"},
      {"no ratio", {"1"}, {}, "a rate map needs at least one mean and one ratio"},
      {"21 means", std::vector<std::string>(21, "1"), {"2"}, "a rate map takes at most 20 means and 20 ratios"},
      {"21 ratios", {"1"}, std::vector<std::string>(21, "2"), "a rate map takes at most 20 means and 20 ratios"},
      {"comma", {"0,74"}, {"2"}, "a rate map's means are numbers written with \".\", not \"0,74\""},
      {"negative mean", {"-1"}, {"2"}, "a rate map's means are numbers written with \".\", not \"-1\""},
      {"ratio 1", {"1"}, {"1.0"}, "a rate map's ratios are numbers above 1 written with \".\", not \"1.0\""},
      {"ratio below 1", {"1"}, {"2", "0.5"}, "a rate map's ratios are numbers above 1 written with \".\", not \"0.5\""},
      {"ratio with exponent", {"1"}, {"1e1"}, "a rate map's ratios are numbers above 1 written with \".\", not \"1e1\""},
  };
  for (const Case& c : cases) {
    // The target 80 and largest size 100 are valid here, so only the means or ratios can cause the
    // refusal.
    const RateMapRequest request{c.means, c.ratios, 80, 100};
    EXPECT_EQ(RateMapRefusal(request).value_or(""), c.refusal) << c.name;
    EXPECT_THROW(ComputeRateMap(request, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 10), std::invalid_argument)
        << c.name;
  }
  // The upper edge is allowed: 20 means and 20 ratios, with 1.0001 just above 1, get no refusal.
  EXPECT_EQ(RateMapRefusal({std::vector<std::string>(20, "1"), std::vector<std::string>(20, "1.0001"), 80, 100}),
            std::nullopt);
}

// A fresh program after "Run from Mean & Var" with the boxes holding the
// mean and the variance a user would type for the ratio.
struct RunFromMeanVar {
  // Replays what a user does in this order: set up the grid, type one trial, the mean and the
  // variance, then run. The error from CalcFromMean is kept as text, so it can be compared with a
  // map row's error.
  RunFromMeanVar(const std::string& mean, const std::string& variance) {
    program.SetUpGrid();
    fields.SetText(Field::NofTrialsEdit, "1");
    fields.SetText(Field::MeanEntryBox, mean);
    fields.SetText(Field::VarEntryBox, variance);
    error = ErrorOf([&] { program.CalcFromMean(); });
  }
  // fresh is declared before the two references, so they bind to an object that is already
  // constructed. Moving it below them would leave them dangling.
  HeadlessProgram fresh;
  MemoryFields& fields = fresh.fields;
  Model& program = fresh.model;
  std::string error;
};

TEST(RateMap, EachRowIsTheDataSetRunFromMeanAndVarBuilds) {
  // Pairs of every kind: ordinary ones; a variance much above the mean, of
  // which the data set keeps only part; one just above the mean; a mean of
  // 0, whose variance of 0 lies below the 0.001 put in its place and gives
  // more than 200 hauls with catches; one whose counts exceed its 150
  // hauls; a mean too close to 0 for All Hauls; numbers beyond a float.
  const std::vector<std::string> means = {"0.74", "0.5", "6.8", "0", "0.00000001", "1000000000000000000000000000000000000000", "1.5"};
  const std::vector<std::string> ratios = {"2.6", "10", "1.16", "1.001"};
  // The map searches for 80 % power up to 60 hauls. The check below reruns SearchTargetHauls with
  // those same two numbers.
  const RateMapRequest request{means, ratios, 80, 60};
  // The settings come from a freshly set-up program, so the map and each replayed run start from
  // the same defaults.
  const TRunSettings settings = [] {
    HeadlessProgram fresh;
    fresh.model.SetUpGrid();
    return fresh.model.settings;
  }();
  const TestKind test = TestKind::LowerLimit;
  const std::int32_t trials = 200;
  const RateMap map = ComputeRateMap(request, settings, test, trials);
  ASSERT_EQ(map.rows.size(), means.size() * ratios.size());
  // The map's effects are the settings' effects without the first entry. Each row holds one answer
  // per effect.
  EXPECT_EQ(map.effects, std::vector<float>(settings.Effects.begin() + 1, settings.Effects.end()));

  int warnedOver200 = 0, warnedExceeding = 0, failed = 0;
  for (std::size_t i = 0; i < map.rows.size(); ++i) {
    const RateMapRow& row = map.rows[i];
    SCOPED_TRACE(row.mean + " x " + row.ratio + " = " + row.variance);
    // Rows run mean by mean. With 4 ratios, row 9 is means[9 / 4] = "6.8" times ratios[9 % 4] =
    // "10".
    EXPECT_EQ(row.mean, means[i / ratios.size()]);
    EXPECT_EQ(row.ratio, ratios[i % ratios.size()]);
    EXPECT_EQ(row.variance, VarianceText(row.mean, row.ratio));
    ASSERT_EQ(row.results.size(), 4u);

    const RunFromMeanVar run(row.mean, row.variance);
    EXPECT_EQ(row.error, run.error);
    // A row whose build failed has no built mean. Every answer in it carries that same error and
    // is not reached.
    if (!run.error.empty()) {
      ++failed;
      EXPECT_FALSE(row.builtMean.has_value());
      for (const TargetAnswer& answer : row.results) {
        EXPECT_EQ(answer.error, run.error);
        EXPECT_FALSE(answer.reached);
      }
      continue;
    }
    const THaulData& built = run.program.data;
    const bool over200 = run.fields.Visible(Field::Over200Label);
    const bool exceeding = run.fields.Visible(Field::CatchesExceedHaulsLabel);
    warnedOver200 += over200;
    warnedExceeding += exceeding;
    // When both labels show, the over-200 warning is the one the row must carry.
    EXPECT_EQ(row.warning, over200 ? Over200Warning : exceeding ? CatchesExceedHaulsWarning : "");
    // These four fields are checked one by one because, past 200 hauls, the whole data set cannot
    // be compared: its mean and variance were never computed.
    EXPECT_EQ(row.data.HaulCatches, built.HaulCatches);
    EXPECT_EQ(row.data.CatchHaulCount, built.CatchHaulCount);
    EXPECT_EQ(row.data.TotalCaught, built.TotalCaught);
    EXPECT_EQ(row.data.AllHauls, built.AllHauls);
    if (over200) {
      // The rebuild computed no mean or variance: the boxes show "####".
      EXPECT_EQ(run.fields.Text(Field::MeanEntryBox), "####");
      EXPECT_FALSE(row.builtMean.has_value());
      EXPECT_FALSE(row.builtVariance.has_value());
    } else {
      EXPECT_EQ(row.data, built);
      EXPECT_EQ(row.builtMean, built.DataMean);
      EXPECT_EQ(row.builtVariance, built.DataVariance);
    }

    // The expected answers come from a PowerEngine over the data the replayed run built, one
    // search per effect.
    const PowerEngine engine(built, run.program.settings, test, trials);
    for (std::size_t r = 0; r < 4; ++r) {
      const TargetAnswer expected = SearchTargetHauls(engine, map.effects[r], 80, 60);
      const TargetAnswer& answer = row.results[r];
      EXPECT_EQ(answer.reached, expected.reached) << r;
      EXPECT_EQ(answer.hauls, expected.hauls) << r;
      EXPECT_EQ(answer.haulsLow, expected.haulsLow) << r;
      EXPECT_EQ(answer.haulsHigh, expected.haulsHigh) << r;
      EXPECT_EQ(answer.error, expected.error) << r;
      ASSERT_EQ(answer.estimate.has_value(), expected.estimate.has_value()) << r;
      // Within the estimate, only the success count is compared.
      if (answer.estimate) {
        EXPECT_EQ(answer.estimate->successes, expected.estimate->successes) << r;
      }
    }
  }
  // Every kind of row was met.
  EXPECT_GT(warnedOver200, 0);
  EXPECT_GT(warnedExceeding, 0);
  EXPECT_GT(failed, 0);
}

TEST(RateMap, TheBuiltMeanAndVarianceAreTheDataSetsOwn) {
  // A typed mean of 0.5 and variance of 5 build 400 hauls of mean 0.39 and
  // variance 2.14: the model keeps only part of a large variance.
  const RateMap map = ComputeRateMap({{"0.5"}, {"10"}, 80, 8}, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 10);
  const RateMapRow& row = map.rows.at(0);
  EXPECT_EQ(row.variance, "5");
  EXPECT_EQ(row.data.AllHauls, 400);
  // An exact match works because the expected value is the same float division, 156 / 400 = 0.39.
  EXPECT_EQ(row.builtMean, 156.0f / 400.0f);
  ASSERT_TRUE(row.builtVariance.has_value());
  EXPECT_NEAR(*row.builtVariance, 2.14, 0.005);
  EXPECT_EQ(row.warning, "");
  EXPECT_EQ(row.error, "");
}

TEST(RateMap, TheSameWhateverTheThreadsWithProgressAndCancel) {
  // 3 means times 3 ratios make 9 rows. The settings below have five effects, so each row gets
  // four answers.
  const RateMapRequest request{{"0.3", "0.74", "1.5"}, {"1.5", "2.6", "5"}, 80, 400};
  const TRunSettings settings = [] {
    TRunSettings defaults = SettingsWithCriterion(0.5f);
    defaults.Effects = {0, 0.3f, 0.5f, 0.7f, 0.9f};
    return defaults;
  }();
  WorkerPool alone(0), four(3);
  std::vector<std::size_t> done;
  MapHooks hooks;
  hooks.progress = [&](std::size_t rows, std::size_t total) {
    EXPECT_EQ(total, 9u);
    done.push_back(rows);
  };
  // With the pool built from 0, progress is reported after each mean's three rows: 3, 6, 9.
  const RateMap one = ComputeRateMap(request, settings, TestKind::LowerLimit, 300, hooks, alone);
  EXPECT_EQ(done, (std::vector<std::size_t>{3, 6, 9})) << "one mean at a time";
  // The second run has no hooks and uses the other pool. Its answers must match the first run's,
  // row by row and effect by effect.
  const RateMap several = ComputeRateMap(request, settings, TestKind::LowerLimit, 300, {}, four);
  int reached = 0;
  for (std::size_t i = 0; i < one.rows.size(); ++i) {
    for (std::size_t r = 0; r < 4; ++r) {
      const TargetAnswer& a = one.rows[i].results[r];
      const TargetAnswer& b = several.rows[i].results[r];
      EXPECT_EQ(a.hauls, b.hauls) << i << ", " << r;
      EXPECT_EQ(a.haulsLow, b.haulsLow) << i << ", " << r;
      EXPECT_EQ(a.haulsHigh, b.haulsHigh) << i << ", " << r;
      reached += a.reached;
    }
  }
  // This keeps the comparison from passing only because nothing was reached.
  EXPECT_GT(reached, 0);

  // Cancel is already set before the call, so ComputeRateMap throws MapCancelled and no progress
  // is reported.
  std::atomic<bool> cancel{true};
  hooks.cancelled = [&cancel] { return cancel.load(); };
  done.clear();
  EXPECT_THROW(ComputeRateMap(request, settings, TestKind::LowerLimit, 300, hooks, four), MapCancelled);
  EXPECT_TRUE(done.empty());
}

}  // namespace
}  // namespace quorvel::test
