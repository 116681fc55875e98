// SPDX-License-Identifier: GPL-3.0-or-later
#include <numeric>
#include <vector>

#include "model_fixture.h"

namespace quorvel::test {
namespace {

// Checks the data set that PriorsArrayWorks rebuilds from the count boxes, and the warnings and
// displays it leaves.
class HaulData : public FreshProgram {
 protected:
  // Slots must hold the catches in ascending order up to CatchHaulCount and
  // nothing beyond.
  void ExpectSlotsHold(const std::vector<std::int32_t>& counts) {
    std::vector<std::int32_t> expected;
    // counts[k] copies of k + 1, so {10, 5} expects ten slots of 1, then five of 2.
    for (std::size_t k = 0; k < counts.size(); ++k) expected.insert(expected.end(), counts[k], int(k) + 1);
    ASSERT_EQ(model.data.CatchHaulCount, int(expected.size()));
    // Slots run from 1 to MaxCatchHauls; each slot past the count must be zero, so values a
    // previous rebuild left behind would show.
    for (int slot = 1; slot <= MaxCatchHauls; ++slot) {
      const std::int32_t want = slot <= int(expected.size()) ? expected[slot - 1] : 0;
      ASSERT_EQ(model.data.HaulCatches[slot], want) << "slot " << slot;
    }
  }
  bool Over200() const { return fields.Visible(Field::Over200Label); }
  bool Exceeds() const { return fields.Visible(Field::CatchesExceedHaulsLabel); }
};

TEST_F(HaulData, DefaultDataSet) {
  Start();
  // 10 + 5 + 2 + 1 + 2 + 1 = 21 hauls with catches; 1x10 + 2x5 + 3x2 + 4 + 5x2 + 6 = 46 caught,
  // out of 62 hauls.
  ExpectSlotsHold({10, 5, 2, 1, 2, 1});
  EXPECT_EQ(model.data.TotalCaught, 46);
  EXPECT_EQ(model.data.AllHauls, 62);
  ExpectDefaultDataDisplays();
  // Compared as an exact float, not to within a tolerance.
  EXPECT_EQ(model.data.DataVariance, 1.8995241f);
  EXPECT_FALSE(Over200());
  EXPECT_FALSE(Exceeds());
}

struct RebuildCase {
  const char* name;
  std::vector<std::string> counts;
  const char* allHauls;
  bool over200, exceeds;
  const char* mean;
  const char* variance;
  const char* error;
};

// Each case uses a new program so nothing carries over, and the variance box starts as "start" to
// show whether the rebuild wrote it. Worked means: 46 / 21 shows as 2.1904; an empty or zero All
// Hauls is read as 2, giving 46 / 2 = 23 and 1 / 2 = 0.5; "+5", " 5" and "-5" add 5 + 2x5 = 15
// caught, and 15 / 62 shows as 0.2419. All Hauls of 1 fails at the variance: with catches the mean
// is already shown, and without them the box keeps "start".
TEST_F(HaulData, RebuildOutcomes) {
  const std::string c100 = "100";
  const RebuildCase cases[] = {
      {"no catches", {}, "62", false, false, "0", "0", ""},
      {"exactly 200 hauls fill every slot", {"100", "100"}, "200", false, false, "1.5", "0.2512", ""},
      {"as many hauls with catches as hauls", {"10", "5", "2", "1", "2", "1"}, "21", false, false, "2.1904", "2.4619", ""},
      {"one haul with catches too many", {"10", "5", "2", "1", "2", "1"}, "20", false, true, "2.2999", "2.3263", ""},
      {"All Hauls emptied counts as 2", {"10", "5", "2", "1", "2", "1"}, "", false, true, "23", "-908", ""},
      {"All Hauls zero counts as 2", {"1"}, "0", false, false, "0.5", "0.5", ""},
      {"All Hauls 1 leaves the variance box", {"10", "5", "2", "1", "2", "1"}, "1", false, true, "46", "####",
       "Floating point division by zero"},
      {"All Hauls 1 without catches", {}, "1", false, false, "0", "start", "Invalid floating point operation"},
      {"signs and blanks", {"+5", " 5", "-5"}, "62", false, false, "0.2419", "0.3503", ""},
      {"six hauls in sixty", {"6"}, "60", false, false, "0.1000", "0.0915", ""},
  };
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram headlessProgram;
    auto& [fresh, program] = headlessProgram;
    // Boxes past the listed counts are set to "0".
    for (int k = 1; k <= MaxCatch; ++k) fresh.SetText(CatchEdit(k), k <= int(c.counts.size()) ? c.counts[k - 1] : "0");
    fresh.SetText(Field::AllHaulsEdit, c.allHauls);
    fresh.SetText(Field::VarEntryBox, "start");
    EXPECT_EQ(ErrorOf([&] { program.PriorsArrayWorks(); }), c.error);
    EXPECT_EQ(fresh.Visible(Field::Over200Label), c.over200);
    EXPECT_EQ(fresh.Visible(Field::CatchesExceedHaulsLabel), c.exceeds);
    EXPECT_EQ(fresh.Text(Field::MeanEntryBox), c.mean);
    EXPECT_EQ(fresh.Text(Field::VarEntryBox), c.variance);
    EXPECT_EQ(fresh.Text(Field::AllHaulsEdit), c.allHauls) << "the box keeps its text";
  }
}

// 100 + 101 = 201 hauls with catches is past the 200 slots: the warning shows, the slots are
// zeroed, the boxes show "####" and the labels keep the default data's figures.
TEST_F(HaulData, TwoHundredAndOneHaulsLeaveTheRecordEmpty) {
  Start();
  SetCounts({"100", "101"});
  Type(Field::AllHaulsEdit, "300");
  model.PriorsArrayWorks();
  EXPECT_TRUE(Over200());
  EXPECT_FALSE(Exceeds());
  EXPECT_EQ(Text(Field::MeanEntryBox), "####");
  EXPECT_EQ(Text(Field::VarEntryBox), "####");
  EXPECT_EQ(Text(Field::TotalCaughtLabel), "Total caught = 46  ") << "labels keep their state";
  EXPECT_EQ(Text(Field::HaulsWithLabel), "Hauls with catches = 21");
  EXPECT_EQ(model.data.TotalCaught, 46);
  EXPECT_EQ(model.data.CatchHaulCount, 1);
  for (int slot = 1; slot <= MaxCatchHauls; ++slot) ASSERT_EQ(model.data.HaulCatches[slot], 0);

  // A warning stays until a rebuild passes both tests.
  SetCounts({"100", "50"});
  // 150 hauls with catches in 100 hauls raises the second warning while the first is still shown;
  // at 150 hauls both clear.
  Type(Field::AllHaulsEdit, "100");
  model.PriorsArrayWorks();
  EXPECT_TRUE(Over200());
  EXPECT_TRUE(Exceeds());
  Type(Field::AllHaulsEdit, "150");
  model.PriorsArrayWorks();
  EXPECT_FALSE(Over200());
  EXPECT_FALSE(Exceeds());
  ExpectSlotsHold({100, 50});
}

// Before the bad count is met, the rebuild has already read the test, the criterion and All Hauls
// and has zeroed the slots. The mean box, the labels and the total keep the default data's values.
TEST_F(HaulData, ABadCountEndsTheRebuildAfterTheFirstSteps) {
  Start();
  fields.SetTestIndex(TestKind::StandardError);
  Type(Field::CriterionEdit, "20");
  Type(Field::AllHaulsEdit, "80");
  for (const char* bad : {"", "-", "5 5", "5-", "x"}) {
    SCOPED_TRACE(bad);
    Type(Field::CatchEdit3, bad);
    // The message quotes the box's text as typed, an empty one included.
    EXPECT_EQ(ErrorOf([&] { model.PriorsArrayWorks(); }), "'" + std::string(bad) + "' is not a valid integer value");
    EXPECT_EQ(model.data.CatchHaulCount, 1);
    EXPECT_EQ(model.data.AllHauls, 80);
    EXPECT_EQ(Text(Field::TestTypeLabel), "SE of difference between means < 20% of expected reduction.");
    EXPECT_EQ(Text(Field::MeanEntryBox), "0.7419") << "displays keep what they held";
    EXPECT_EQ(Text(Field::HaulsWithLabel), "Hauls with catches = 21");
    EXPECT_EQ(model.data.TotalCaught, 46);
    for (int slot = 1; slot <= MaxCatchHauls; ++slot) ASSERT_EQ(model.data.HaulCatches[slot], 0);
  }
}

TEST_F(HaulData, TypedMasksWithBlanksReadLikeTheBox) {
  Start();
  Type(Field::CatchEdit1, "3  ");
  Type(Field::AllHaulsEdit, "7 ");
  model.PriorsArrayWorks();
  EXPECT_EQ(model.data.AllHauls, 7);
  // Box 1 read as 3 instead of 10 gives 21 - 10 + 3 = 14 hauls with catches, so trailing blanks
  // are ignored.
  EXPECT_EQ(model.data.CatchHaulCount, 14);
}

TEST_F(HaulData, ProgramWritesBeyondTheTypingLimitReadWhole) {
  Start();
  SetCounts({});
  // A count longer than typing into the box would allow is still read whole.
  Type(Field::AllHaulsEdit, "199999");
  model.PriorsArrayWorks();
  EXPECT_EQ(model.data.AllHauls, 199999);
}

}  // namespace
}  // namespace quorvel::test
