// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's number services: readings of typed text, number texts,
// checked integer arithmetic, checked extended-precision arithmetic and the
// one uniform random generator. Plain functions with exact semantics; every
// failure is a quorvel::Error whose what() is the runtime's message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// The runtime's messages, exactly as the user sees them (before the error
// box appends its full stop).
namespace message {
inline constexpr const char* IntegerOverflow = "Integer overflow";
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
inline constexpr const char* FloatOverflow = "Floating point overflow";
std::string NotAnInteger(std::string_view text);  // "'abc' is not a valid integer value"
std::string NotAReal(std::string_view text);      // "'abc' is not a valid floating point value"
}  // namespace message

// The one kind of error the program raises; what() is the message itself.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// How numbers are written for the user: the decimal separator is read once
// at start-up from the user's locale ("." when unknown) and handed in here.
struct NumberFormat {
  std::string decimalSeparator = ".";
};

// ---- Readings of text ------------------------------------------------------

// Strict integer: leading blanks, then an optional sign and decimal digits,
// or "$" and hexadecimal digits; nothing after; within the signed 32-bit
// range. "  -12" gives -12, "$1F" gives 31; "", "5 5", "5-" and "3000000000"
// raise "'<text>' is not a valid integer value".
std::int32_t StrictInt(std::string_view text);

// Lenient integer: the same syntax, never raising. At the first character
// that does not fit (a digit that would carry beyond the 32-bit range
// included) it gives the value of the digits before it without the sign:
// "62 " gives 62, "-5x" 5, "-20" -20, "$10" 16, "" 0, "99999999999" 999999999.
std::int32_t LenientInt(std::string_view text);

// Strict real: blanks, optional sign, digits with the locale's decimal
// separator, optional exponent ("E"/"e", sign, digits), blanks. Anything
// else, the empty text included, or a number beyond the extended range,
// raises "'<text>' is not a valid floating point value".
long double StrictReal(std::string_view text, const NumberFormat& format);

// Lenient real: blanks, sign, digits, "." (always a full stop) and digits, an
// exponent; nothing after. Never raises: at a character that does not fit it
// gives the mantissa digits read so far as a whole number, without sign,
// point or exponent: "12.5x" gives 125, "1.5x" 15, "-20" -20, "1e2" 100, "" 0.
long double LenientReal(std::string_view text);

// ---- Number texts ------------------------------------------------------------

// Decimal text of an integer, "-" before a negative value, no grouping.
std::string IntText(std::int64_t value);

// General number text: 15 significant digits rounded half away from zero
// (on the value's 18 correctly rounded decimal digits), trailing zeros
// dropped; plain notation for 1e-4 <= |v| < 1e15, else "1E15", "1.5E-5".
// 0.1f gives "0.100000001490116", 1.8995241f "1.89952409267426", 0 "0".
std::string GeneralText(long double value, const NumberFormat& format);

// Fixed text with precision 3 and 1 decimal: 3 significant digits and at
// most 1 decimal, half away from zero, one decimal always shown:
// 0.35L gives "0.4", 12.25 "12.3", 47.5 "47.5", 100 "100.0", 0 "0.0".
std::string FixedText(long double value, const NumberFormat& format);

// ---- Conversions to integers ---------------------------------------------------

// Nearest integer, ties to even; beyond the signed 32-bit range (or NaN)
// raises "Invalid floating point operation". 12.5 gives 12, 37.5 gives 38.
std::int32_t RoundToInt(long double value);

// Toward zero; beyond the signed 32-bit range raises "Invalid floating point operation".
std::int32_t TruncToInt(long double value);

// ---- Checked arithmetic ------------------------------------------------------

// Signed 32-bit arithmetic that raises "Integer overflow".
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);

// Stores an extended value into a 32-bit float, rounding to nearest: a value
// beyond the float range (or infinite) raises "Floating point overflow", NaN
// raises "Invalid floating point operation".
float ToFloat(long double value);

// Extended-precision operations that raise the runtime's messages:
// x / 0 "Floating point division by zero", 0 / 0 "Invalid floating point
// operation", a finite result that overflows "Floating point overflow".
long double Divide(long double numerator, long double denominator);
long double Multiply(long double a, long double b);
long double Add(long double a, long double b);
long double Subtract(long double a, long double b);
// ln of a negative number "Invalid floating point operation", of 0 "Floating point division by zero".
long double Ln(long double x);
// "Floating point overflow" when the result is beyond the extended range.
long double Exp(long double x);
// square root of a negative number "Invalid floating point operation".
long double Sqrt(long double x);

// ---- The random generator -------------------------------------------------------

// The program's one uniform generator. It starts at seed 0 and steps
// seed := seed * 134775813 + 1 mod 2^32; a draw below n is the high 32 bits
// of n * seed. Draws below 100 from a fresh generator: 0, 3, 86, 20, 27, 67.
class Random {
 public:
  static constexpr std::uint32_t Multiplier = 134775813u;
  static constexpr std::uint32_t Increment = 1u;

  std::uint32_t Below(std::uint32_t n) {
    seed_ = seed_ * Multiplier + Increment;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * seed_) >> 32);
  }
  std::uint32_t Seed() const { return seed_; }
  void SetSeed(std::uint32_t seed) { seed_ = seed; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace quorvel
