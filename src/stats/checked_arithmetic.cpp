// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/checked_arithmetic.h"

#include <cmath>

#include "stats/messages.h"

namespace quorvel {

namespace {

bool IsInt32(long double value) {
  // Both bounds are exact in long double. The test runs on the already rounded or truncated value,
  // before the cast, since casting a value out of range has no defined result.
  return value >= -2147483648.0L && value <= 2147483647.0L;
}

}  // namespace

std::int32_t RoundToInt(long double value) {
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  // Rounding comes before the range test: 2147483647.4 rounds to 2147483647 and passes, while
  // 2147483647.5 rounds to 2147483648 and throws.
  const long double rounded = std::nearbyint(value);  // the default mode: ties to even
  if (!IsInt32(rounded)) throw Error(message::InvalidOperation);
  return static_cast<std::int32_t>(rounded);
}

std::int32_t TruncToInt(long double value) {
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  // Truncating first lets -2147483648.9 through as -2147483648.
  const long double truncated = std::trunc(value);
  if (!IsInt32(truncated)) throw Error(message::InvalidOperation);
  return static_cast<std::int32_t>(truncated);
}

// ---- Checked arithmetic ----

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  // The GCC/Clang builtin reports whether the exact sum fits; INT32_MAX + 1 throws rather than
  // wrapping to INT32_MIN.
  std::int32_t result;
  if (__builtin_add_overflow(a, b, &result)) throw Error(message::IntegerOverflow);
  return result;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
  std::int32_t result;
  if (__builtin_sub_overflow(a, b, &result)) throw Error(message::IntegerOverflow);
  return result;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
  std::int32_t result;
  if (__builtin_mul_overflow(a, b, &result)) throw Error(message::IntegerOverflow);
  return result;
}

// Every check below is made on values, not on the floating-point status
// flags: the optimiser moves x87 operations across flag tests.

float ToFloat(long double value) {
  // Finite values beyond the float range round to infinity in the cast, as do infinite inputs, and
  // the test after the cast catches both.
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  const float stored = static_cast<float>(value);
  if (std::isinf(stored)) throw Error(message::FloatOverflow);
  return stored;
}

namespace {

// A NaN result is an invalid operation; an infinite one from finite
// operands is an overflow.
long double Checked(long double result, long double a, long double b) {
  // An infinity that comes from an infinite operand is passed on: Add(inf, 1) returns inf, but two
  // finite operands whose product exceeds the long double range throw.
  if (std::isnan(result)) throw Error(message::InvalidOperation);
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw Error(message::FloatOverflow);
  return result;
}

}  // namespace

long double Divide(long double numerator, long double denominator) {
  if (denominator == 0) {
    // Only 0/0 and NaN/0 count as invalid; any other numerator over zero, an infinite one
    // included, is a division by zero.
    if (numerator == 0 || std::isnan(numerator)) throw Error(message::InvalidOperation);
    throw Error(message::DivisionByZero);
  }
  // A nonzero denominator can still give NaN, as inf/inf does, and Checked reports that as
  // invalid.
  return Checked(numerator / denominator, numerator, denominator);
}

long double Multiply(long double a, long double b) { return Checked(a * b, a, b); }
long double Add(long double a, long double b) { return Checked(a + b, a, b); }
long double Subtract(long double a, long double b) { return Checked(a - b, a, b); }

long double Ln(long double x) {
  if (std::isnan(x) || x < 0) throw Error(message::InvalidOperation);
  // A negative zero is not below zero, so it lands here too and reports division by zero.
  if (x == 0) throw Error(message::DivisionByZero);
  return std::log(x);
}

// Passing 0 as the second operand lets x alone decide: Exp(+inf) returns inf, Exp(-inf) returns 0,
// and a finite x whose result overflows throws.
long double Exp(long double x) { return Checked(std::exp(x), x, 0.0L); }

long double Sqrt(long double x) {
  if (std::isnan(x) || x < 0) throw Error(message::InvalidOperation);
  // -0 is not below zero and returns -0.
  return std::sqrt(x);
}

}  // namespace quorvel
