// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/power_curve.h"

#include <string>
#include <vector>

#include "model_fixture.h"
#include "power_test_data.h"

namespace quorvel::test {
namespace {

// Sizes start at the first argument and step up while they do not pass the last. 20 steps to 28
// because 32 is beyond 30. Equal ends give one size, and a last size that is hit exactly is kept,
// as with 92680.
TEST(CurveSizes, EvenStepsUpToTheLastSize) {
  EXPECT_EQ(CurveSizes(20, 30, 4), (std::vector<std::int32_t>{20, 24, 28}));
  EXPECT_EQ(CurveSizes(4, 4, 2), (std::vector<std::int32_t>{4}));
  EXPECT_EQ(CurveSizes(92676, 92680, 2), (std::vector<std::int32_t>{92676, 92678, 92680}));
}

// The reductions that become each curve point's values, in this order.
const std::vector<float> DefaultEffects = {0.3f, 0.5f, 0.7f, 0.9f};

// The curve built with the first pool is taken as the reference. Each value must equal a direct
// Successes call for its reduction and size, and its power must equal 100 × successes / 3000.
TEST(PowerCurve, EveryPointIsItsOwnCellWhateverTheThreads) {
  const PowerEngine engine(DefaultData(), SettingsWithCriterion(0.5f), TestKind::LowerLimit, 3000);
  const std::vector<std::int32_t> sizes = CurveSizes(4, 300, 16);
  WorkerPool alone(0), four(3);
  const std::vector<CurvePoint> curve = PowerCurve(engine, DefaultEffects, sizes, alone);
  ASSERT_EQ(curve.size(), sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(curve[i].hauls, sizes[i]);
    ASSERT_EQ(curve[i].values.size(), DefaultEffects.size());
    for (std::size_t r = 0; r < DefaultEffects.size(); ++r) {
      const CurveValue& value = curve[i].values[r];
      ASSERT_TRUE(value.estimate.has_value());
      EXPECT_EQ(value.error, "");
      EXPECT_EQ(value.estimate->hauls, sizes[i]);
      EXPECT_EQ(value.estimate->successes, engine.Successes(DefaultEffects[r], sizes[i])) << sizes[i] << ", " << r;
      EXPECT_EQ(value.estimate->power, 100.0 * value.estimate->successes / 3000);
    }
  }
  // The other two pools must give the same successes and interval ends. A point's values therefore
  // do not depend on the pool that computed them.
  for (WorkerPool* pool : {&four, &WorkerPool::Shared()}) {
    const std::vector<CurvePoint> again = PowerCurve(engine, DefaultEffects, sizes, *pool);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      for (std::size_t r = 0; r < DefaultEffects.size(); ++r) {
        EXPECT_EQ(again[i].values[r].estimate->successes, curve[i].values[r].estimate->successes) << i << ", " << r;
        EXPECT_EQ(again[i].values[r].estimate->low, curve[i].values[r].estimate->low) << i << ", " << r;
        EXPECT_EQ(again[i].values[r].estimate->high, curve[i].values[r].estimate->high) << i << ", " << r;
      }
    }
  }
}

TEST(PowerCurve, ErrorEmptiesOnlyItsOwnPoint) {
  // Nine hauls in ten catch 15: with no reduction the test squares a sum
  // beyond the 32-bit range at 8192 hauls. A reduction of -100 % draws the
  // modified group from the five hauls of 15 alone, so its control group is
  // never ahead, no trial is tested and nothing overflows.
  const THaulData data = DataSet(std::vector<std::int32_t>(9, 15), 10);
  const PowerEngine engine(data, SettingsWithCriterion(0.5f), TestKind::LowerLimit, 50);
  // Two reductions at two sizes, built without naming a pool.
  const std::vector<CurvePoint> curve = PowerCurve(engine, {0.0f, -1.0f}, {4096, 8192});
  for (int reduction : {0, 1}) {
    EXPECT_TRUE(curve[0].values[reduction].estimate.has_value()) << reduction;
    EXPECT_EQ(curve[0].values[reduction].error, "") << reduction;
  }
  // At 8192 the zero reduction keeps only the error text. The -100 % value at the same size still
  // has an estimate with no successes.
  EXPECT_FALSE(curve[1].values[0].estimate.has_value());
  EXPECT_EQ(curve[1].values[0].error, "Integer overflow");
  ASSERT_TRUE(curve[1].values[1].estimate.has_value());
  EXPECT_EQ(curve[1].values[1].estimate->successes, 0);
  EXPECT_EQ(curve[1].values[1].error, "");
}

}  // namespace
}  // namespace quorvel::test
