// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "error_message.h"
#include "stats/checked_arithmetic.h"
#include "stats/messages.h"

namespace quorvel {
namespace {

using test::ErrorMessage;
using test::NoError;

// kMax and kMin are the int32 limits, 2147483647 and -2147483648; the tables use them both as
// operands and as the results expected exactly at the edges.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Every conversion and checked operation below is expected to raise message::InvalidOperation when
// given this quiet NaN.
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// One row of a conversion table; result is compared only when error is NoError, so rows that
// expect an error leave it at 0.
struct ToIntCase {
  const char* name;
  long double value;
  std::int32_t result;  // when no error
  std::string error;
};

// Ties go to the even neighbour, so 12.5 gives 12, 37.5 gives 38 and -0.5 gives 0. The range check
// comes after rounding: 2147483647.5 ties up to 2147483648, one past kMax, and raises, while
// -2147483648.5 ties to the even -2147483648, exactly kMin, and passes.
TEST(RoundToInt, TiesToEvenWithinTheSignedRange) {
  const ToIntCase cases[] = {
      {"tie down to even", 12.5L, 12, NoError},
      {"tie up to even", 37.5L, 38, NoError},
      {"negative tie to zero", -0.5L, 0, NoError},
      {"negative tie to even", -1.5L, -2, NoError},
      {"near the top", 2147483647.4L, kMax, NoError},
      {"tie beyond the top", 2147483647.5L, 0, message::InvalidOperation},
      {"tie onto the bottom", -2147483648.5L, kMin, NoError},
      {"below the bottom", -2147483649.0L, 0, message::InvalidOperation},
      {"NaN", kNaN, 0, message::InvalidOperation},
      {"infinity", kInf, 0, message::InvalidOperation},
  };
  // ErrorMessage runs the lambda and yields the raised message, or NoError on success; result is
  // checked only then, since a row that expects an error leaves it unset.
  for (const ToIntCase& c : cases) {
    std::int32_t result = 0;
    EXPECT_EQ(ErrorMessage([&] { result = RoundToInt(c.value); }), c.error) << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(result, c.result) << c.name;
    }
  }
}

// The fraction is dropped before the range check, so 2147483647.9 truncates onto kMax and
// -2147483648.9 onto kMin, while 2147483648.0 is already one past the top and raises.
TEST(TruncToInt, TowardZeroWithinTheSignedRange) {
  const ToIntCase cases[] = {
      {"positive", 2.9L, 2, NoError},
      {"negative", -2.9L, -2, NoError},
      {"just below the top", 2147483647.9L, kMax, NoError},
      {"the top plus one", 2147483648.0L, 0, message::InvalidOperation},
      {"just above the bottom", -2147483648.9L, kMin, NoError},
      {"below the bottom", -2147483649.0L, 0, message::InvalidOperation},
      {"NaN", kNaN, 0, message::InvalidOperation},
  };
  for (const ToIntCase& c : cases) {
    std::int32_t result = 0;
    EXPECT_EQ(ErrorMessage([&] { result = TruncToInt(c.value); }), c.error) << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(result, c.result) << c.name;
    }
  }
}

// op is a std::function so one table can hold CheckedAdd, CheckedSub and CheckedMul rows alike.
struct IntOpCase {
  const char* name;
  std::function<std::int32_t(std::int32_t, std::int32_t)> op;
  std::int32_t a, b, result;
  std::string error;
};

// Most overflow rows sit one step past a limit beside a row that lands on it. 46340 squared is
// 2147395600, under kMax, while 46341 squared is 2147488281, over it. -65536 times 32768 is -2^31,
// exactly kMin, but the positive product is 2^31 and overflows. 0 minus kMin would be +2^31 and
// overflows, yet -1 minus kMin gives kMax.
TEST(CheckedArithmetic, RaisesIntegerOverflowAtTheSignedLimits) {
  const IntOpCase cases[] = {
      {"add to the top", CheckedAdd, kMax - 1, 1, kMax, NoError},
      {"add past the top", CheckedAdd, kMax, 1, 0, message::IntegerOverflow},
      {"add past the bottom", CheckedAdd, kMin, -1, 0, message::IntegerOverflow},
      {"add the extremes", CheckedAdd, kMax, kMin, -1, NoError},
      {"subtract past the bottom", CheckedSub, kMin, 1, 0, message::IntegerOverflow},
      {"negate the bottom", CheckedSub, 0, kMin, 0, message::IntegerOverflow},
      {"subtract the bottom", CheckedSub, -1, kMin, kMax, NoError},
      {"largest square", CheckedMul, 46340, 46340, 2147395600, NoError},
      {"square past the top", CheckedMul, 46341, 46341, 0, message::IntegerOverflow},
      {"negative square past the top", CheckedMul, -46341, -46341, 0, message::IntegerOverflow},
      {"negate the bottom by product", CheckedMul, -1, kMin, 0, message::IntegerOverflow},
      {"product onto the bottom", CheckedMul, -65536, 32768, kMin, NoError},
      {"product past the top", CheckedMul, 65536, 32768, 0, message::IntegerOverflow},
  };
  for (const IntOpCase& c : cases) {
    std::int32_t result = 0;
    EXPECT_EQ(ErrorMessage([&] { result = c.op(c.a, c.b); }), c.error) << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(result, c.result) << c.name;
    }
  }
}

// 3.4028235e38 rounds to nearest onto FLT_MAX and passes; 3.5e38 and infinity lie beyond it and
// raise FloatOverflow, whereas NaN raises InvalidOperation instead.
TEST(ToFloat, RoundsToNearestAndRaisesBeyondTheFloatRange) {
  EXPECT_EQ(ToFloat(0.1L), 0.1f);
  EXPECT_EQ(ToFloat(3.4028235e38L), FLT_MAX);
  EXPECT_EQ(ToFloat(-3.4028235e38L), -FLT_MAX);
  EXPECT_EQ(ToFloat(1e-50L), 0.0f);  // underflow passes silently
  EXPECT_EQ(ErrorMessage([] { ToFloat(3.5e38L); }), message::FloatOverflow);
  EXPECT_EQ(ErrorMessage([] { ToFloat(-1e39L); }), message::FloatOverflow);
  EXPECT_EQ(ErrorMessage([] { ToFloat(kInf); }), message::FloatOverflow);
  EXPECT_EQ(ErrorMessage([] { ToFloat(kNaN); }), message::InvalidOperation);
}

struct RealOpCase {
  const char* name;
  std::function<long double()> op;
  long double result;
  std::string error;
};

// Results stay long double, so 16777216 + 1 keeps 16777217, which a float cannot hold. Division by
// zero depends on the numerator: a nonzero value over 0 raises DivisionByZero, but 0 over 0 raises
// InvalidOperation. Ln(0) likewise raises DivisionByZero, while a quotient that underflows, and
// Exp(-12000), raise nothing and give 0.
TEST(CheckedReals, RaiseTheRuntimeMessages) {
  const RealOpCase cases[] = {
      {"quarter", [] { return Divide(1, 4); }, 0.25L, NoError},
      {"extended, not float", [] { return Add(16777216.0L, 1); }, 16777217.0L, NoError},
      {"x over 0", [] { return Divide(1, 0); }, 0, message::DivisionByZero},
      {"-x over 0", [] { return Divide(-1, 0); }, 0, message::DivisionByZero},
      {"0 over 0", [] { return Divide(0, 0); }, 0, message::InvalidOperation},
      {"quotient overflows", [] { return Divide(1e4000L, 1e-4000L); }, 0, message::FloatOverflow},
      {"quotient underflows", [] { return Divide(1e-4000L, 1e4000L); }, 0, NoError},
      {"infinity over infinity", [] { return Divide(kInf, kInf); }, 0, message::InvalidOperation},
      {"product overflows", [] { return Multiply(1e4000L, -1e4000L); }, 0, message::FloatOverflow},
      {"infinity times 0", [] { return Multiply(kInf, 0); }, 0, message::InvalidOperation},
      {"sum overflows", [] { return Add(LDBL_MAX, LDBL_MAX); }, 0, message::FloatOverflow},
      {"infinity less infinity", [] { return Add(kInf, -kInf); }, 0, message::InvalidOperation},
      {"difference overflows", [] { return Subtract(-LDBL_MAX, LDBL_MAX); }, 0, message::FloatOverflow},
      {"infinity minus infinity", [] { return Subtract(kInf, kInf); }, 0, message::InvalidOperation},
      {"NaN operand", [] { return Add(kNaN, 1); }, 0, message::InvalidOperation},
      {"ln 1", [] { return Ln(1); }, 0, NoError},
      {"ln of a negative", [] { return Ln(-1); }, 0, message::InvalidOperation},
      {"ln 0", [] { return Ln(0); }, 0, message::DivisionByZero},
      {"exp 0", [] { return Exp(0); }, 1, NoError},
      {"exp overflows", [] { return Exp(12000); }, 0, message::FloatOverflow},
      {"exp underflows", [] { return Exp(-12000); }, 0, NoError},
      {"square root", [] { return Sqrt(2.25L); }, 1.5L, NoError},
      {"square root of a negative", [] { return Sqrt(-1); }, 0, message::InvalidOperation},
  };
  // result starts at -1, a value no row expects, so a successful call that never assigned it would
  // fail the comparison.
  for (const RealOpCase& c : cases) {
    long double result = -1;
    EXPECT_EQ(ErrorMessage([&] { result = c.op(); }), c.error) << c.name;
    if (c.error == NoError) {
      EXPECT_EQ(result, c.result) << c.name;
    }
  }
}

// The parse messages wrap the rejected text in single quotes; an Error built from a message
// returns that text unchanged from what().
TEST(Messages, QuoteTheText) {
  EXPECT_EQ(message::NotAnInteger("abc"), "'abc' is not a valid integer value");
  EXPECT_EQ(message::NotAReal("abc"), "'abc' is not a valid floating point value");
  EXPECT_STREQ(Error(message::IntegerOverflow).what(), "Integer overflow");
}

}  // namespace
}  // namespace quorvel
