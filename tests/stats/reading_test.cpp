// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "error_message.h"
#include "stats/readings.h"

namespace quorvel {
namespace {

using test::ErrorMessage;
using test::NoError;

// A text and the 32-bit value the reader should give for it.
struct IntCase {
  const char* text;
  std::int32_t value;
};

// The typical box texts, then the 32-bit limits and the hexadecimal form.
const IntCase kLenientInts[] = {
    {"30", 30},         {"", 0},           {"abc", 0},          {"12a", 12},
    {"1", 1},           {"0", 0},          {"-20", -20},        {"-5x", 5},
    {"150", 150},       {"12.5", 12},      {"1.5x", 1},         {"1e2", 1},
    {"30 ", 30},        {"$10", 16},       {"62 ", 62},         {"  -12", -12},
    {"+7", 7},          {"-", 0},          {"$", 0},            {"-$10", 0},
    {"$1f", 31},        {"$1G", 1},        {"99999999999", 999999999},
    {"2147483647", 2147483647},            {"2147483648", 214748364},
    {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"-2147483649", 214748364},            {"$7FFFFFFF", 2147483647},
    {"$80000000", 0x8000000},
};

// LenientInt skips leading spaces and takes a sign and "$" hex. It then reads digits until a
// misfit or a digit that would overflow, and keeps the digits read so far. A minus is dropped when
// reading stops early, so "2147483648" keeps 214748364, "-2147483649" gives a positive 214748364,
// "-5x" gives 5 and "-$10" gives 0.
TEST(LenientInt, ReadsWhatFitsAndDropsTheSignOfAnUnfinishedRead) {
  for (const IntCase& c : kLenientInts) {
    EXPECT_EQ(LenientInt(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// StrictInt takes the same forms, with hex digits in either case, over the full 32-bit range.
TEST(StrictInt, AcceptsTheWholeSyntaxWithinRange) {
  const IntCase cases[] = {
      {"  -12", -12}, {"$1F", 31}, {"+7", 7}, {"0", 0}, {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()}, {"$7fffffff", 2147483647},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(StrictInt(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// Any text not read to its end is refused, trailing spaces included, as is a value past the 32-bit
// range or a hex value above $7FFFFFFF.
TEST(StrictInt, RejectsAnyMisfitWithTheTextInTheMessage) {
  const char* texts[] = {"",   " ",    "5 5",  "5-",         "3000000000", "2147483648",
                         "-2147483649", "$",  "-$10", "5 ", "12.5", "$80000000", "abc", "-"};
  for (const char* text : texts) {
    EXPECT_EQ(ErrorMessage([&] { StrictInt(text); }),
              "'" + std::string(text) + "' is not a valid integer value")
        << "text \"" << text << "\"";
  }
}

struct RealCase {
  const char* text;
  long double value;
};

// A text read to its end gives its signed value. When reading stops early, the result is the
// mantissa digits seen so far taken as a whole number, with sign, point and exponent ignored:
// "12.5x" gives 125, "-12.5x" gives 125 and "1.5e2 " gives 15. No hex is read and a comma stops
// the read, so "$10" is 0 and "12,5" is 12.
TEST(LenientReal, GivesTheSignedValueOrTheMantissaDigitsReadSoFar) {
  const RealCase cases[] = {
      {"30", 30},       {"", 0},         {"abc", 0},      {"12a", 12},      {"1", 1},
      {"0", 0},         {"-20", -20},    {"-5x", 5},      {"150", 150},     {"12.5", 12.5L},
      {"1.5x", 15},     {"1e2", 100},    {"30 ", 30},     {"$10", 0},       {"12.5x", 125},
      {"-12.5x", 125},  {"1e", 1},       {"1e+", 1},      {"1E-", 1},       {"1e2x", 1},
      {"1.5e2 ", 15},   {"  7", 7},      {".5", 0.5L},    {"-1.25e-1", -0.125L},
      {"1E2", 100},     {"12.", 12},     {".", 0},        {"-", 0},         {"0.1", 0.1L},
      {"1e39", 1e39L},  {"12,5", 12},
      {"123456789012345678901x", 123456789012345678901.0L},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(LenientReal(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// Overflow gives infinity rather than an error.
TEST(LenientReal, NumberBeyondTheExtendedRangeReadsAsInfinite) {
  EXPECT_EQ(LenientReal("1e5000"), std::numeric_limits<long double>::infinity());
}

// StrictReal allows spaces at both ends, a sign, an exponent, and only the separator from its
// NumberFormat; a value too small for long double reads as 0.
TEST(StrictReal, ReadsWithTheSeparatorItIsGiven) {
  const NumberFormat point{"."};
  const RealCase withPoint[] = {
      {"12.5", 12.5L}, {"  -1.5e3  ", -1500}, {"1E-2", 0.01L}, {"+3", 3}, {".5", 0.5L},
      {"5.", 5},       {"0.1", 0.1L},         {"1e-5000", 0},  {"7e+1", 70},
  };
  for (const RealCase& c : withPoint) {
    EXPECT_EQ(StrictReal(c.text, point), c.value) << "text \"" << c.text << "\"";
  }
  const NumberFormat comma{","};
  EXPECT_EQ(StrictReal("12,5", comma), 12.5L);
  EXPECT_EQ(StrictReal(" -0,25E1 ", comma), -2.5L);
}

// Any leftover or missing part is refused, and so are the other separator and a magnitude past the
// long double range; 1.1e4932 is still accepted.
TEST(StrictReal, RejectsMisfitsAndNumbersBeyondTheExtendedRange) {
  struct Case {
    const char* text;
    const char* separator;
  };
  const Case cases[] = {
      {"", "."},     {"   ", "."},  {"abc", "."},    {"1.2.3", "."}, {"12,5", "."},
      {"1e", "."},   {"1e+", "."},  {"1e5000", "."}, {"- 5", "."},   {"1 2", "."},
      {"$10", "."},  {".", "."},    {"12.5", ","},   {"1e2x", "."},  {"-1e5000", "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorMessage([&] { StrictReal(c.text, NumberFormat{c.separator}); }),
              "'" + std::string(c.text) + "' is not a valid floating point value")
        << "text \"" << c.text << "\" separator \"" << c.separator << "\"";
  }
  EXPECT_EQ(ErrorMessage([] { StrictReal("1.1e4932", NumberFormat{}); }), NoError);
}

}  // namespace
}  // namespace quorvel
