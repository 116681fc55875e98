// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/readings.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "stats/messages.h"

namespace quorvel {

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

}  // namespace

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

}  // namespace quorvel
