// SPDX-License-Identifier: GPL-3.0-or-later
// Integer and extended-precision arithmetic that raises an Error (see
// messages.h) where a result would be wrong, instead of wrapping or going on
// with an infinity or a NaN.
#pragma once

#include <cstdint>

namespace quorvel {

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

}  // namespace quorvel
