// SPDX-License-Identifier: GPL-3.0-or-later
// Readings of typed text: strict ones raise the conversion message, lenient
// ones never raise.
#pragma once

#include <cstdint>
#include <string_view>

#include "stats/number_format.h"

namespace quorvel {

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

}  // namespace quorvel
