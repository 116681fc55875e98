// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "stats/student_t.h"

namespace quorvel {
namespace {

TEST(StudentT, OneEntryPerDegreeOfFreedomUpTo30) {
  // The published values in thousandths, written out a second time to catch a slip in the table.
  const int thousandths[31] = {0,    6314, 2920, 2353, 2132, 2015, 1943, 1895, 1860, 1833, 1812,
                               1796, 1782, 1771, 1761, 1753, 1746, 1740, 1734, 1729, 1725,
                               1721, 1717, 1714, 1711, 1708, 1706, 1703, 1701, 1699, 1697};
  // Each expected value is worked out in long double and then rounded to float, so 1697 becomes
  // the float nearest 1.697, the same float the literal 1.697f gives; that is why exact equality
  // can hold.
  for (std::int32_t df = 1; df <= 30; ++df) {
    EXPECT_EQ(StudentT(df), static_cast<float>(thousandths[df] / 1000.0L)) << "df " << df;
  }
}

TEST(StudentT, BandEdges) {
  struct Case {
    std::int32_t df;
    float t;
  };
  // Bands as the cases pin them: 31 to 39 give 1.684, 40 to 59 give 1.671, 60 to 119 give 1.658,
  // and 120 up to the int32 maximum give 1.645; zero and every negative count tried give 100000.
  const Case cases[] = {
      {30, 1.697f},  {31, 1.684f},  {39, 1.684f},   {40, 1.671f},   {59, 1.671f},
      {60, 1.658f},  {119, 1.658f}, {120, 1.645f},  {127, 1.645f},  {128, 1.645f},
      {1000, 1.645f}, {std::numeric_limits<std::int32_t>::max(), 1.645f},
      {0, 100000.0f}, {-1, 100000.0f}, {std::numeric_limits<std::int32_t>::min(), 100000.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StudentT(c.df), c.t) << "df " << c.df;
  }
}

// Indices 31 to 34 hold one value per band, in the order the bands run, after the per-degree
// entries 1 to 30.
TEST(CriticalT, BandsFollowTheThirtyDegreeEntries) {
  EXPECT_EQ(CriticalT[30], 1.697f);
  EXPECT_EQ(CriticalT[31], 1.684f);
  EXPECT_EQ(CriticalT[32], 1.671f);
  EXPECT_EQ(CriticalT[33], 1.658f);
  EXPECT_EQ(CriticalT[34], 1.645f);
}

}  // namespace
}  // namespace quorvel
