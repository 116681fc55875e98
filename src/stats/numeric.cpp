// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/numeric.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace quorvel {

namespace message {
namespace {
std::string Quoted(std::string_view text, std::string_view what) {
  std::string message(1, '\'');
  message.append(text).append("' is not a valid ").append(what).append(" value");
  return message;
}
}  // namespace

std::string NotAnInteger(std::string_view text) { return Quoted(text, "integer"); }
std::string NotAReal(std::string_view text) { return Quoted(text, "floating point"); }
}  // namespace message

namespace {

constexpr std::uint32_t Int32Max = 2147483647u;
constexpr std::uint32_t Int32MinMagnitude = 2147483648u;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ---- Integer readings ----

struct IntegerScan {
  bool complete = false;  // the whole text fitted and held at least one digit
  bool negative = false;
  std::uint32_t magnitude = 0;
};

IntegerScan ScanInteger(std::string_view text) {
  IntegerScan scan;
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;

  bool hex = false;
  if (pos < text.size() && text[pos] == '$') {
    hex = true;
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    scan.negative = text[pos] == '-';
    ++pos;
  }

  // A negative value may reach one further than a positive one; a digit that
  // would carry past that stops the read like any other misfit.
  const std::uint64_t limit = scan.negative ? Int32MinMagnitude : Int32Max;
  const std::uint64_t base = hex ? 16 : 10;
  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  for (; pos < text.size(); ++pos) {
    const int digit = hex ? HexDigitValue(text[pos]) : (IsDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) break;
    const std::uint64_t next = magnitude * base + static_cast<std::uint64_t>(digit);
    if (next > limit) break;
    magnitude = next;
    anyDigit = true;
  }
  scan.magnitude = static_cast<std::uint32_t>(magnitude);
  scan.complete = anyDigit && pos == text.size();
  return scan;
}

std::int32_t SignedValue(std::uint32_t magnitude, bool negative) {
  const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : magnitude;
  return static_cast<std::int32_t>(value);
}

// ---- Real readings ----

// Converts a plain "[-]digits[.digits][e[-]digits]" text, correctly rounded,
// whatever the process locale says about the decimal point.
long double ParsePlainReal(const std::string& plain) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(plain.c_str(), nullptr, cLocale);
}

struct RealScan {
  bool complete = false;
  std::string mantissaDigits;  // every mantissa digit, point left out
  std::string plain;           // the number rewritten for ParsePlainReal
  std::size_t end = 0;         // first character not taken
};

// Reads blanks, sign, digits, separator and digits, then an exponent that
// counts only when it has digits; stops at the first misfit.
RealScan ScanReal(std::string_view text, std::string_view separator) {
  RealScan scan;
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') scan.plain += '-';
    ++pos;
  }
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) scan.mantissaDigits += text[pos];
  scan.plain += scan.mantissaDigits.empty() ? "0" : scan.mantissaDigits;
  if (!separator.empty() && text.substr(pos, separator.size()) == separator) {
    pos += separator.size();
    scan.plain += '.';
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      scan.mantissaDigits += text[pos];
      scan.plain += text[pos];
    }
  }
  if (scan.mantissaDigits.empty()) {
    scan.end = pos;
    return scan;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t expPos = pos + 1;
    std::string exponent = "e";
    if (expPos < text.size() && (text[expPos] == '+' || text[expPos] == '-')) {
      exponent += text[expPos];
      ++expPos;
    }
    const std::size_t firstExpDigit = expPos;
    for (; expPos < text.size() && IsDigit(text[expPos]); ++expPos) exponent += text[expPos];
    if (expPos == firstExpDigit) {
      // "1e" or "1e+": the exponent is unfinished, so the read stops at the "e".
      scan.end = pos;
      return scan;
    }
    scan.plain += exponent;
    pos = expPos;
  }
  scan.end = pos;
  scan.complete = true;
  return scan;
}

// ---- Decimal digits for the number texts ----

constexpr int ReadDigits = 18;    // how the runtime sees a value in decimal
constexpr int GeneralDigits = 15;

// |value| = 0.digits x 10^exponent; digits has no leading zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The value's 18 significant decimal digits, correctly rounded; value is finite and not zero.
DecimalDigits ToDecimalDigits(long double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, ReadDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  DecimalDigits decimal;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    decimal.negative = true;
    ++pos;
  }
  for (; pos < text.size() && text[pos] != 'e'; ++pos) {
    if (IsDigit(text[pos])) decimal.digits += text[pos];
  }
  int exponent = 0;
  std::from_chars(text.data() + pos + 1 + (text[pos + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  decimal.exponent = exponent + 1;
  return decimal;
}

// Keeps the first count digits, rounding half away from zero on the digits
// dropped; trailing zeros go. count >= 1.
void RoundDigits(DecimalDigits& decimal, int count) {
  if (static_cast<int>(decimal.digits.size()) > count) {
    const bool up = decimal.digits[static_cast<std::size_t>(count)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(count));
    if (up) {
      int i = count - 1;
      while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
        decimal.digits[static_cast<std::size_t>(i)] = '0';
        --i;
      }
      if (i >= 0) {
        ++decimal.digits[static_cast<std::size_t>(i)];
      } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        decimal.digits.pop_back();
        ++decimal.exponent;
      }
    }
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
}

std::string SpecialText(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

bool IsInt32(long double value) {
  return value >= -2147483648.0L && value <= 2147483647.0L;
}

}  // namespace

// ---- Readings of text ----

std::int32_t StrictInt(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  if (!scan.complete) throw Error(message::NotAnInteger(text));
  return SignedValue(scan.magnitude, scan.negative);
}

std::int32_t LenientInt(std::string_view text) {
  const IntegerScan scan = ScanInteger(text);
  // An unfinished read drops the sign; only "-2147483648" followed by a
  // misfit reaches 2^31, which wraps as a 32-bit register would.
  return SignedValue(scan.magnitude, scan.complete && scan.negative);
}

long double StrictReal(std::string_view text, const NumberFormat& format) {
  const RealScan scan = ScanReal(text, format.decimalSeparator);
  std::size_t pos = scan.end;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (!scan.complete || pos != text.size()) throw Error(message::NotAReal(text));
  const long double value = ParsePlainReal(scan.plain);
  if (std::isinf(value)) throw Error(message::NotAReal(text));
  return value;
}

long double LenientReal(std::string_view text) {
  const RealScan scan = ScanReal(text, ".");
  if (scan.complete && scan.end == text.size()) return ParsePlainReal(scan.plain);
  if (scan.mantissaDigits.empty()) return 0.0L;
  return ParsePlainReal(scan.mantissaDigits);
}

// ---- Number texts ----

std::string IntText(std::int64_t value) { return std::to_string(value); }

std::string GeneralText(long double value, const NumberFormat& format) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0";
  DecimalDigits decimal = ToDecimalDigits(value);
  RoundDigits(decimal, GeneralDigits);

  std::string text = decimal.negative ? "-" : "";
  const std::string& digits = decimal.digits;
  const int e = decimal.exponent;
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      text += "0" + format.decimalSeparator + std::string(static_cast<std::size_t>(-e), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= e) {
      text += digits + std::string(static_cast<std::size_t>(e) - digits.size(), '0');
    } else {
      text += digits.substr(0, static_cast<std::size_t>(e)) + format.decimalSeparator +
              digits.substr(static_cast<std::size_t>(e));
    }
    return text;
  }
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += format.decimalSeparator + digits.substr(1);
  const int shown = e - 1;
  text += "E";
  if (shown < 0) text += "-";
  text += std::to_string(shown < 0 ? -shown : shown);
  return text;
}

std::string FixedText(long double value, const NumberFormat& format) {
  constexpr int Precision = 3;
  constexpr std::int64_t TenthsOfThousand = 10000;
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0" + format.decimalSeparator + "0";

  DecimalDigits decimal = ToDecimalDigits(value);
  // Four digits before the point would need more than three significant ones.
  if (decimal.exponent > Precision) return GeneralText(value, format);
  decimal.digits.resize(ReadDigits, '0');
  // Three significant digits, but never a digit beyond the first decimal.
  const int keep = std::min(Precision, decimal.exponent + 1);
  std::int64_t tenths = 0;
  if (keep >= 0) {
    std::int64_t kept = 0;
    for (int i = 0; i < keep; ++i) kept = kept * 10 + (decimal.digits[static_cast<std::size_t>(i)] - '0');
    if (decimal.digits[static_cast<std::size_t>(keep)] >= '5') ++kept;
    for (int i = keep; i < decimal.exponent + 1; ++i) kept *= 10;
    tenths = kept;
  }
  // Rounding may still carry 999.95 up to four digits.
  if (tenths >= TenthsOfThousand) return GeneralText(value, format);
  std::string text = decimal.negative && tenths != 0 ? "-" : "";
  return text + std::to_string(tenths / 10) + format.decimalSeparator + std::to_string(tenths % 10);
}

// ---- Conversions to integers ----

std::int32_t RoundToInt(long double value) {
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  const long double rounded = std::nearbyint(value);  // the default mode: ties to even
  if (!IsInt32(rounded)) throw Error(message::InvalidOperation);
  return static_cast<std::int32_t>(rounded);
}

std::int32_t TruncToInt(long double value) {
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  const long double truncated = std::trunc(value);
  if (!IsInt32(truncated)) throw Error(message::InvalidOperation);
  return static_cast<std::int32_t>(truncated);
}

// ---- Checked arithmetic ----

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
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
  if (std::isnan(value)) throw Error(message::InvalidOperation);
  const float stored = static_cast<float>(value);
  if (std::isinf(stored)) throw Error(message::FloatOverflow);
  return stored;
}

namespace {

// A NaN result is an invalid operation; an infinite one from finite
// operands is an overflow.
long double Checked(long double result, long double a, long double b) {
  if (std::isnan(result)) throw Error(message::InvalidOperation);
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) throw Error(message::FloatOverflow);
  return result;
}

}  // namespace

long double Divide(long double numerator, long double denominator) {
  if (denominator == 0) {
    if (numerator == 0 || std::isnan(numerator)) throw Error(message::InvalidOperation);
    throw Error(message::DivisionByZero);
  }
  return Checked(numerator / denominator, numerator, denominator);
}

long double Multiply(long double a, long double b) { return Checked(a * b, a, b); }
long double Add(long double a, long double b) { return Checked(a + b, a, b); }
long double Subtract(long double a, long double b) { return Checked(a - b, a, b); }

long double Ln(long double x) {
  if (std::isnan(x) || x < 0) throw Error(message::InvalidOperation);
  if (x == 0) throw Error(message::DivisionByZero);
  return std::log(x);
}

long double Exp(long double x) { return Checked(std::exp(x), x, 0.0L); }

long double Sqrt(long double x) {
  if (std::isnan(x) || x < 0) throw Error(message::InvalidOperation);
  return std::sqrt(x);
}

}  // namespace quorvel
