// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "error_message.h"
#include "stats/messages.h"
#include "stats/sample_stats.h"

namespace quorvel {
namespace {

using test::ErrorMessage;
using test::NoError;

// Integer sums of squares and of values, the count, and the expected variance or error message.
struct VarianceCase {
  const char* name;
  std::int32_t sumSq, sum, n;
  float variance;  // when no error
  std::string error;
};

// The variance is (sumSq − sum²/n)/(n − 1), so the values 1, 2, 3 give (14 − 36/3)/2 = 1. A single
// value divides by zero, and that is reported as an invalid operation when the numerator is also
// zero. 46340² = 2147395600 still fits in 32 bits while 46341² does not, and n − 1 overflows for
// the least int32.
TEST(SampleVariance, WorkedValuesAndErrors) {
  const VarianceCase cases[] = {
      {"values 1, 2, 3", 14, 6, 3, 1.0f, NoError},
      {"default data set", 150, 46, 62, 1.8995241f, NoError},
      {"values all equal", 12, 6, 3, 0.0f, NoError},
      {"a group of zeros", 0, 0, 5, 0.0f, NoError},
      {"one value of zero", 0, 0, 1, 0, message::InvalidOperation},
      {"one value of two", 2, 2, 1, 0, message::DivisionByZero},
      {"largest sum", 2147395600, 46340, 2, 1073697800.0f, NoError},
      {"sum past the square's range", 0, 46341, 2, 0, message::IntegerOverflow},
      {"negative sum past the square's range", 0, -46341, 2, 0, message::IntegerOverflow},
      {"no values, nonzero sum", 1, 1, 0, 0, message::DivisionByZero},
      {"N - 1 overflows", 0, 0, std::numeric_limits<std::int32_t>::min(), 0, message::IntegerOverflow},
  };
  for (const VarianceCase& c : cases) {
    // -1 stays in place if the call throws; the value is checked only when no error is expected.
    float variance = -1;
    EXPECT_EQ(ErrorMessage([&] { variance = SampleVariance(c.sumSq, c.sum, c.n); }), c.error) << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(variance, c.variance) << c.name;
    }
  }
}

struct SECase {
  const char* name;
  std::int32_t sumSq1, sum1, n1, sumSq2, sum2, n2;
  float se;  // when no error
  std::string error;
};

// With variances 1 and 4 over three values each, sqrt(1/3 + 4/3) = sqrt(5/3) ≈ 1.2909944. Group 1
// is evaluated first, so its invalid operation is the error reported. n1 + n2 and n1 × n2 must
// also fit in 32 bits, which 46341 × 46341 does not.
TEST(SEDiff, WorkedValuesAndErrors) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const SECase cases[] = {
      {"groups 1,2,3 and 2,4,6", 14, 6, 3, 56, 12, 3, 1.2909944f, NoError},
      {"two trial groups of 30", 15, 11, 30, 3, 3, 30, 0.1253348f, NoError},
      {"two constant groups", 12, 6, 3, 27, 9, 3, 0.0f, NoError},
      {"group 1 of one value raises first", 0, 0, 1, 2, 2, 1, 0, message::InvalidOperation},
      {"group 2 of one value", 14, 6, 3, 2, 2, 1, 0, message::DivisionByZero},
      {"sizes' sum overflows", 0, 0, kMax, 0, 0, 2, 0, message::IntegerOverflow},
      {"sizes' product overflows", 0, 0, 46341, 0, 0, 46341, 0, message::IntegerOverflow},
  };
  for (const SECase& c : cases) {
    float se = -1;
    EXPECT_EQ(ErrorMessage([&] { se = SEDiff(c.sumSq1, c.sum1, c.n1, c.sumSq2, c.sum2, c.n2); }), c.error)
        << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(se, c.se) << c.name;
    }
  }
}

}  // namespace
}  // namespace quorvel
