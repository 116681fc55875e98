// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/number_texts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "stats/decimal_digits.h"

namespace quorvel {

namespace {

// The texts round twice: the value is first written with 18 correctly
// rounded significant digits, and those digits are then rounded half away
// from zero. The first rounding can make a tie of a value just below one:
// 0.10000000000000049999 becomes 0.100000000000000500 and so shows as
// 0.100000000000001, where rounding the exact value once would give 0.1.
// The mean and variance boxes show these texts, so both steps stay.
constexpr int ReadDigits = 18;
constexpr int GeneralDigits = 15;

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

// Every byte of a UTF-8 text but the continuation bytes (10xxxxxx) begins a character.
bool BeginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::string SpecialText(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), BeginsCharacter));
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t begun = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (BeginsCharacter(text[pos]) && begun++ == count) return text.substr(0, pos);
  }
  return text;
}

std::string IntText(std::int64_t value) { return std::to_string(value); }

std::string GeneralText(long double value, const NumberFormat& format) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0";
  DecimalDigits decimal = DecimalDigitsOf(value, ReadDigits);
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
  constexpr std::int64_t ThousandInTenths = 10000;
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0" + format.decimalSeparator + "0";

  DecimalDigits decimal = DecimalDigitsOf(value, ReadDigits);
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
  if (tenths >= ThousandInTenths) return GeneralText(value, format);
  std::string text = decimal.negative && tenths != 0 ? "-" : "";
  return text + std::to_string(tenths / 10) + format.decimalSeparator + std::to_string(tenths % 10);
}

}  // namespace quorvel
