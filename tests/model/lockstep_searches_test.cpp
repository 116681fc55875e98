// SPDX-License-Identifier: GPL-3.0-or-later
// Target searches run side by side, their sizes answered round by round
// (and some answered before they are asked for), end with exactly the
// answers each gives when run alone.
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/lockstep_searches.h"
#include "stats/messages.h"

namespace quorvel {
namespace {

constexpr std::int32_t Trials = 100;
constexpr double Target = 80;

void ExpectSameAnswer(const TargetAnswer& lockstep, const TargetAnswer& alone) {
  EXPECT_EQ(lockstep.reached, alone.reached);
  EXPECT_EQ(lockstep.hauls, alone.hauls);
  EXPECT_EQ(lockstep.haulsLow, alone.haulsLow);
  EXPECT_EQ(lockstep.haulsHigh, alone.haulsHigh);
  EXPECT_EQ(lockstep.error, alone.error);
  ASSERT_EQ(lockstep.estimate.has_value(), alone.estimate.has_value());
  if (alone.estimate) {
    EXPECT_EQ(lockstep.estimate->hauls, alone.estimate->hauls);
    EXPECT_EQ(lockstep.estimate->successes, alone.estimate->successes);
  }
}

// Successes out of 100 trials that climb with the size, with noise that is
// a fixed function of the size, and sometimes an overflow beyond a size.
struct MadeUpPower {
  std::int32_t rise;      // the size around which the power passes the target
  std::uint32_t noise;    // seeds the noise
  std::int32_t overflow;  // sizes from here raise; 0 for none

  std::int32_t operator()(std::int32_t hauls) const {
    if (overflow != 0 && hauls >= overflow) throw Error(message::IntegerOverflow);
    const std::uint32_t mixed = static_cast<std::uint32_t>(hauls) * 2654435761u ^ noise;
    const std::int32_t wobble = static_cast<std::int32_t>(mixed % 9) - 4;
    return std::clamp(80 + (hauls - rise) / 8 + wobble, 0, Trials);
  }
};

TEST(LockstepSearches, EndWithTheAnswersOfTheSearchesAlone) {
  std::mt19937 pick(7);
  std::vector<MadeUpPower> powers;
  for (int i = 0; i < 120; ++i) {
    const int kind = static_cast<int>(pick() % 6);
    const std::int32_t rise = kind == 0 ? 30000 : 4 + static_cast<std::int32_t>(pick() % 3000);  // kind 0 never reaches
    const std::int32_t overflow = kind == 1 ? 64 + static_cast<std::int32_t>(pick() % 4000) : 0;
    powers.push_back({rise, static_cast<std::uint32_t>(pick()), overflow});
  }
  const std::int32_t maxHauls = 20000;
  LockstepSearches searches(Trials, Target, maxHauls);
  for (std::size_t i = 0; i < powers.size(); ++i) EXPECT_EQ(searches.Add(), i);
  auto resultAt = [&](std::size_t search, std::int32_t hauls) {
    CellResult result;
    try {
      result.successes = powers[search](hauls);
    } catch (const Error& error) {
      result.error = error.what();
    }
    return result;
  };
  int rounds = 0;
  for (;;) {
    const std::vector<LockstepSearches::SizeAsked> asked = searches.Replay();
    if (asked.empty()) break;
    ++rounds;
    for (const LockstepSearches::SizeAsked& ask : asked) {
      EXPECT_FALSE(searches.Ended(ask.search));
      EXPECT_FALSE(searches.Knows(ask.search, ask.hauls));
      searches.Answer(ask.search, ask.hauls, resultAt(ask.search, ask.hauls));
      // Sizes given before they are asked for, as a shared cell gives them.
      if (ask.search % 3 == 0 && ask.hauls + 2 <= maxHauls) {
        searches.Answer(ask.search, ask.hauls + 2, resultAt(ask.search, ask.hauls + 2));
      }
    }
  }
  EXPECT_GT(rounds, 10);
  for (std::size_t i = 0; i < powers.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(searches.Ended(i));
    ExpectSameAnswer(searches.AnswerOf(i), SearchTargetHauls(powers[i], Trials, Target, maxHauls));
  }
}

TEST(LockstepSearches, OpenSizesLieBetweenEstimatesClearOfTheTarget) {
  LockstepSearches searches(Trials, Target, 20000);
  const std::size_t search = searches.Add();
  auto know = [&](std::int32_t hauls, std::int32_t successes) { searches.Answer(search, hauls, {successes, ""}); };
  know(4, 10);
  know(8, 20);
  // Nothing reaches yet: every size above the last one clearly below.
  EXPECT_EQ(searches.OpenSizesOf(search, 5).above, 8);
  EXPECT_EQ(searches.OpenSizesOf(search, 5).below, std::numeric_limits<std::int32_t>::max());
  know(16, 50);
  know(32, 78);
  know(40, 79);
  know(48, 82);  // the first that reaches
  know(56, 84);
  know(64, 90);
  searches.Answer(search, 60, {0, "Integer overflow"});  // no estimate
  const LockstepSearches::OpenSizes open = searches.OpenSizesOf(search, 5);
  EXPECT_EQ(open.above, 16);
  EXPECT_EQ(open.below, 64);
  EXPECT_EQ(searches.OpenSizesOf(search, 1).above, 32);  // 40 is not more than 1 below
  EXPECT_EQ(searches.OpenSizesOf(search, 1).below, 48);  // the first that reaches counts itself
}

}  // namespace
}  // namespace quorvel
