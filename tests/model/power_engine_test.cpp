// SPDX-License-Identifier: GPL-3.0-or-later
// The power engine computes a cell exactly as the grid would, and leaves the
// program's generator, fields and records alone.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/cell_outcome.h"
#include "model/power_curve.h"
#include "model/power_engine.h"
#include "model/power_interval.h"
#include "model/power_target.h"
#include "model_fixture.h"
#include "stats/messages.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// A cell's text is worked out in the extended format and the forms' power
// in double: rounding the extended quotient to a double can move the last
// bit, so each keeps its own.
TEST(CellPercent, ExtendedForTheTextDoubleForTheForms) {
  const struct {
    std::int32_t successes, trials;
    double textRounded, formsPower;
  } cases[] = {
      {85, 500, 17, 17},
      {1, 3, 33.333333333333336, 33.333333333333336},
      {1945, 2051, 94.831789371038525, 94.831789371038511},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.successes) + " of " + std::to_string(c.trials));
    EXPECT_EQ(static_cast<double>(CellPercent(c.successes, c.trials)), c.textRounded);
    EXPECT_EQ(EstimateOf(0, c.successes, c.trials).power, c.formsPower);
  }
  const auto raised = [](std::int32_t successes, std::int32_t trials) -> std::string {
    try {
      CellPercent(successes, trials);
    } catch (const Error& error) {
      return error.what();
    }
    return "";
  };
  EXPECT_EQ(raised(21474837, 30000000), message::IntegerOverflow) << "100 x successes beyond 32 bits";
  EXPECT_EQ(raised(0, 0), message::InvalidOperation);
}

// A grid cell's estimate is the forms' figures, or nothing when no trial ran.
TEST(EstimateOf, GridCellAsTheFormsWriteIt) {
  CellOutcome outcome;
  outcome.shown = true;
  outcome.hauls = 2147483648;  // an odd size read again while its row ran
  outcome.effect = 0.3f;
  outcome.trials = 500;
  outcome.successes = 85;
  const std::optional<PowerEstimate> estimate = EstimateOf(outcome);
  ASSERT_TRUE(estimate.has_value());
  EXPECT_EQ(estimate->hauls, 2147483648);
  EXPECT_EQ(estimate->successes, 85);
  EXPECT_EQ(estimate->power, 17);
  EXPECT_EQ(estimate->low, WilsonInterval(85, 500)->low);
  EXPECT_EQ(estimate->high, WilsonInterval(85, 500)->high);
  outcome.trials = 0;
  outcome.successes = 0;
  EXPECT_FALSE(EstimateOf(outcome).has_value());
}

struct EngineCase {
  const char* name;
  THaulData data;
  float effect;
  std::int32_t hauls, trials;
  float criterion;
  TestKind test;
};

TEST(PowerEngine, CellEqualsTheSerialLoopFromSeedZero) {
  const THaulData clumped = DataSet({1, 1, 1, 1, 1, 1, 1, 1, 15}, 30);
  // A catch of 1000 squared times 2200 draws could leave the 32-bit sums:
  // the cell takes the serial loop.
  const THaulData heavy = DataSet({1000}, 4000);
  const EngineCase cases[] = {
      {"default_lower_small", DefaultData(), 0.3f, 4, 20000, 0.5f, TestKind::LowerLimit},
      {"default_lower_large", DefaultData(), 0.5f, 264, 20000, 0.5f, TestKind::LowerLimit},
      {"default_se", DefaultData(), 0.7f, 112, 5000, 0.5f, TestKind::StandardError},
      {"default_se_tight_criterion", DefaultData(), 0.9f, 200, 3000, 0.2f, TestKind::StandardError},
      {"odd_trial_count", DefaultData(), 0.9f, 46, 37, 0.5f, TestKind::LowerLimit},
      {"one_trial", DefaultData(), 0.9f, 480, 1, 0.5f, TestKind::LowerLimit},
      {"no_reduction", DefaultData(), 0.0f, 100, 2000, 0.5f, TestKind::LowerLimit},
      {"above_99_percent_no_modified_draws", DefaultData(), 0.995f, 20, 2000, 0.5f, TestKind::LowerLimit},
      {"exactly_99_percent", DefaultData(), 0.99f, 20, 2000, 0.5f, TestKind::StandardError},
      {"clumped", clumped, 0.5f, 150, 4000, 0.5f, TestKind::LowerLimit},
      {"catches_beyond_the_fast_path", heavy, 0.5f, 4400, 50, 0.5f, TestKind::LowerLimit},
  };
  for (const EngineCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PowerEngine engine(c.data, SettingsWithCriterion(c.criterion), c.test, c.trials);
    Random random;
    const CellJob job = ReferenceJob(c.data, c.effect, c.hauls, c.trials, c.criterion, c.test);
    const std::int32_t serial = SerialCellSuccesses(job, random);
    EXPECT_EQ(engine.Successes(c.effect, c.hauls), serial);
    EXPECT_EQ(engine.Successes(c.effect, c.hauls), serial) << "a second evaluation starts at seed 0 again";
  }
}

TEST(PowerEngine, RaisesTheCellsOwnError) {
  // Nine hauls in ten catch 15: from about 3,400 hauls per group the sum of a
  // group's catches squared leaves the 32-bit range.
  const THaulData data = DataSet(std::vector<std::int32_t>(9, 15), 10);
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 200);
  EXPECT_EQ(ErrorOf([&] { engine.Successes(0.0f, 4096); }), "");
  EXPECT_EQ(ErrorOf([&] { engine.Successes(0.0f, 8192); }), "Integer overflow");
  Random random;
  const CellJob job = ReferenceJob(data, 0.0f, 8192, 200, 0.5f, TestKind::LowerLimit);
  EXPECT_EQ(ErrorOf([&] { SerialCellSuccesses(job, random); }), "Integer overflow");
}

struct GridCellCase {
  const char* name;
  std::string effect, hauls, trials, criterion;
  TestKind test;
};

// The first cell of the first run starts at seed 0, as every evaluation does.
TEST(PowerEngine, CellEqualsTheFirstCellOfAFreshRun) {
  const GridCellCase cases[] = {
      {"defaults", "30", "60", "500", "50", TestKind::LowerLimit},
      {"se_test", "70", "112", "2000", "50", TestKind::StandardError},
      {"odd_size_made_even", "50", "61", "300", "50", TestKind::LowerLimit},
      {"full_reduction", "100", "40", "300", "30", TestKind::StandardError},
  };
  for (const GridCellCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram program;
    auto& [fields, model] = program;
    model.SetUpGrid();
    fields.SetText(Field::EffectEdit1, c.effect);
    fields.SetText(Field::HaulsEdit1, c.hauls);
    fields.SetText(Field::NofTrialsEdit, c.trials);
    fields.SetText(Field::CriterionEdit, c.criterion);
    fields.SetTestIndex(c.test);
    model.SettingsCloseBtnClick();
    model.SetUpGrid();
    const PowerEngine engine(model.data, model.settings, fields.TestIndex(), model.settings.TrialsPerCell);
    model.RunTrials();
    const CellOutcome& first = model.cellOutcomes[1][1];
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(engine.Successes(first.effect, static_cast<std::int32_t>(first.hauls)), first.successes);
  }
}

std::vector<std::string> TextsOf(const MemoryFields& fields) {
  std::vector<std::string> texts;
  for (int field = 0; field < FieldCount; ++field) texts.push_back(fields.Text(static_cast<Field>(field)));
  return texts;
}

class PowerBesideTheRun : public FreshProgram {
 protected:
  void StartAndRun() {
    Start();
    Type(Field::NofTrialsEdit, "60");
    model.RunTrialButtonClick();
  }
};

TEST_F(PowerBesideTheRun, LeavesTheGeneratorFieldsAndRecordsAlone) {
  StartAndRun();
  const std::uint32_t seed = model.random.Seed();
  const std::vector<std::string> texts = TextsOf(fields);
  const GridTexts grid = GridTextsOf(fields);
  const THaulData data = model.data;
  const TRunSettings settings = model.settings;

  const PowerEngine engine(model.data, model.settings, fields.TestIndex(), 2000);
  const TargetAnswer answer = SearchTargetHauls(engine, model.settings.Effects[2], 80, 20000);
  ASSERT_TRUE(answer.reached);
  PowerCurve(engine, {model.settings.Effects.begin() + 1, model.settings.Effects.end()}, CurveSizes(20, 200, 20));

  EXPECT_EQ(model.random.Seed(), seed);
  EXPECT_EQ(TextsOf(fields), texts);
  EXPECT_EQ(GridTextsOf(fields), grid);
  EXPECT_EQ(model.data.HaulCatches, data.HaulCatches);
  EXPECT_EQ(model.data.AllHauls, data.AllHauls);
  EXPECT_EQ(model.settings.TrialHauls, settings.TrialHauls);
  EXPECT_EQ(model.settings.Effects, settings.Effects);

  // The next run shows what it shows in a program that never asked.
  model.RunTrialButtonClick();
  HeadlessProgram otherProgram;
  auto& [otherFields, other] = otherProgram;
  other.SetUpGrid();
  otherFields.SetText(Field::NofTrialsEdit, "60");
  other.RunTrialButtonClick();
  other.RunTrialButtonClick();
  EXPECT_EQ(GridTextsOf(fields), GridTextsOf(otherFields));
  EXPECT_EQ(model.random.Seed(), other.random.Seed());
}

}  // namespace
}  // namespace quorvel::test
