// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/number_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace quorvel {

namespace {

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
    if (text[pos] != '.') decimal.digits += text[pos];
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

}  // namespace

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

}  // namespace quorvel
