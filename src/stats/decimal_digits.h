// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal digits of a number, exactly: what the number texts are made
// from, and what a decimal that was written is compared on, so that a
// comparison never goes through the binary real nearest to it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// |value| = 0.d1d2d3... x 10^exponent, with d1 not 0 and no trailing 0;
// zero is the one digit "0" with exponent 0. 12.5 is "125" with exponent 2,
// 0.003 is "3" with exponent -2, 1000 is "1" with exponent 4. An infinity
// or a NaN has no digits, and the services below take finite values only.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits == "0"; }
};

// Compares the values: -0 equals 0, and 80.10 written equals 80.1.
std::strong_ordering operator<=>(const DecimalDigits& a, const DecimalDigits& b);
bool operator==(const DecimalDigits& a, const DecimalDigits& b);

// Asks DecimalDigitsOf for the fewest digits that read back to the same
// value of the value's own type.
inline constexpr int ShortestDigits = 0;
// Every double's exact decimal has at most this many significant digits.
inline constexpr int ExactDoubleDigits = 767;

// The value's first `significant` digits, correctly rounded (trailing zeros
// then dropped), or with ShortestDigits the fewest that read back to it:
// 0.1f shortest is "1" with exponent 0; 0.1 with 18 digits is
// "100000000000000006" with exponent 0; 80.1 with ExactDoubleDigits is the
// double's every digit, "80099999999999994315658113919198513031005859375".
DecimalDigits DecimalDigitsOf(float value, int significant = ShortestDigits);
DecimalDigits DecimalDigitsOf(double value, int significant = ShortestDigits);
DecimalDigits DecimalDigitsOf(long double value, int significant = ShortestDigits);

// The digits of a whole number: 100 is "1" with exponent 3.
DecimalDigits IntegerDigits(std::int64_t value);

// A text of digits with at most one "." among them and at least one digit,
// read exactly: "80.5", ".5", "5.", "007" and "50.000000000000000001"; no
// sign, blank or exponent. Nothing for any other text.
std::optional<DecimalDigits> PlainDecimalDigits(std::string_view text);

// The value times a whole number, exactly: 80.1 times 3 is 240.3.
DecimalDigits Times(const DecimalDigits& value, std::int32_t factor);

// The product of two values, exactly, whatever their digits: 0.74 times 2.6
// is 1.924, and 30 days at 1.4 hauls a day are exactly 42 hauls.
DecimalDigits Times(const DecimalDigits& a, const DecimalDigits& b);

// The double nearest to the value ("80.1" gives 80.099999999999994...); an
// infinity beyond the range of doubles, zero below it.
double NearestDouble(const DecimalDigits& value);

// The value written out without an exponent, with "." before any
// fraction: "125" with exponent 2 gives "12.5", exponent 5 "12500",
// exponent -1 "0.0125"; zero is "0", whatever its sign.
std::string PlainText(const DecimalDigits& value);

}  // namespace quorvel
