// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quorvel {

namespace {

// Positive, digits "0", exponent 0: the form IntegerDigits, PlainDecimalDigits and both Times
// return for zero.
const DecimalDigits Zero{false, "0", 0};

// At least one digit is kept, so "0" stays "0" while "1200" becomes "12".
void DropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// From the scientific text std::to_chars writes, "-1.25e+01" for -12.5.
DecimalDigits FromScientific(std::string_view text) {
  // "-1.25e+01" gives negative, digits "125" and exponent 2, read as 0.125 × 10², so the value is
  // always 0.DIGITS times ten to the exponent.
  DecimalDigits decimal;
  std::size_t at = 0;
  if (text[at] == '-') {
    decimal.negative = true;
    ++at;
  }
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] != '.') decimal.digits += text[at];
  }
  int exponent = 0;
  const char* first = text.data() + at + 1;
  if (*first == '+') ++first;
  // from_chars does not accept a leading '+', so the exponent's sign is skipped above.
  std::from_chars(first, text.data() + text.size(), exponent);
  // to_chars puts one digit before the point; here every digit is after it.
  decimal.exponent = exponent + 1;
  DropTrailingZeros(decimal.digits);
  return decimal;
}

template <class Real>
DecimalDigits DigitsOf(Real value, int significant) {
  // Non-finite values keep only their sign and have empty digits, which NearestDouble turns back
  // into NaN.
  if (!std::isfinite(value)) return DecimalDigits{std::signbit(value), "", 0};
  // A zero keeps its sign bit, so -0.0 gives negative with digits "0"; the ordering below does not
  // count it as below zero.
  if (value == 0) return DecimalDigits{std::signbit(value), "0", 0};
  // The digits, the point, the sign and "e-4951" at the most.
  std::string text(static_cast<std::size_t>(std::max(significant, 64)) + 16, '\0');
  char* const begin = text.data();
  char* const end = begin + text.size();
  // The shortest form gives the fewest digits that read back to the same value. Otherwise
  // `significant` digits are kept, at least one: 12.345 with 3 gives "1.23e+01", that is "123"
  // with exponent 2.
  const std::to_chars_result written =
      significant == ShortestDigits
          ? std::to_chars(begin, end, value, std::chars_format::scientific)
          : std::to_chars(begin, end, value, std::chars_format::scientific, std::max(significant, 1) - 1);
  return FromScientific(std::string_view(begin, static_cast<std::size_t>(written.ptr - begin)));
}

std::strong_ordering CompareMagnitudes(const DecimalDigits& a, const DecimalDigits& b) {
  // Zero lies below every nonzero magnitude, and two zeros compare equal.
  if (a.IsZero() || b.IsZero()) return !a.IsZero() <=> !b.IsZero();
  // A larger exponent is always the larger magnitude, because the first digit is never 0. With
  // equal exponents, trailing zeros are already dropped, so a digit string that is a prefix of the
  // other is the smaller: "12" < "125".
  if (a.exponent != b.exponent) return a.exponent <=> b.exponent;
  // Same exponent: the digits compare as texts, a shorter one being the
  // same digits followed by zeros.
  return a.digits.compare(b.digits) <=> 0;
}

}  // namespace

std::strong_ordering operator<=>(const DecimalDigits& a, const DecimalDigits& b) {
  const bool aBelowZero = a.negative && !a.IsZero();
  const bool bBelowZero = b.negative && !b.IsZero();
  // A negative value sorts below a non-negative one. Among negatives, the larger magnitude is the
  // smaller value, hence the swapped arguments.
  if (aBelowZero != bBelowZero) return bBelowZero <=> aBelowZero;
  return aBelowZero ? CompareMagnitudes(b, a) : CompareMagnitudes(a, b);
}

// Equality goes through the ordering, so -0 equals 0.
bool operator==(const DecimalDigits& a, const DecimalDigits& b) { return (a <=> b) == 0; }

DecimalDigits DecimalDigitsOf(float value, int significant) { return DigitsOf(value, significant); }
DecimalDigits DecimalDigitsOf(double value, int significant) { return DigitsOf(value, significant); }
DecimalDigits DecimalDigitsOf(long double value, int significant) { return DigitsOf(value, significant); }

DecimalDigits IntegerDigits(std::int64_t value) {
  if (value == 0) return Zero;
  // The text's minus sign is stripped instead of negating the value, which keeps INT64_MIN from
  // overflowing.
  std::string text = std::to_string(value);
  DecimalDigits decimal;
  if (text.front() == '-') {
    decimal.negative = true;
    text.erase(0, 1);
  }
  // The exponent is the number of digits: 1200 gives "12" with exponent 4, that is 0.12 × 10⁴.
  decimal.exponent = static_cast<int>(text.size());
  DropTrailingZeros(text);
  decimal.digits = std::move(text);
  return decimal;
}

// Only digits and at most one point are accepted; a sign, an exponent or a second point gives
// nothing. "12.50" gives "125" with exponent 2, ".5" gives "5" with exponent 0, and "." gives
// nothing.
std::optional<DecimalDigits> PlainDecimalDigits(std::string_view text) {
  std::string digits;
  std::int64_t beforePoint = -1;  // digits before the point; -1 until a point is met
  for (const char c : text) {
    if (c == '.' && beforePoint < 0) {
      beforePoint = static_cast<std::int64_t>(digits.size());
    } else if (c >= '0' && c <= '9') {
      digits += c;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) return std::nullopt;
  std::int64_t exponent = beforePoint < 0 ? static_cast<std::int64_t>(digits.size()) : beforePoint;
  // find_first_not_of returns npos when every digit is 0; min clamps it so that case returns Zero.
  const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  if (leadingZeros == digits.size()) return Zero;
  digits.erase(0, leadingZeros);
  // "0.05": digits "005", one digit before the point, two leading zeros, so the result is "5" with
  // exponent -1.
  exponent -= static_cast<std::int64_t>(leadingZeros);
  if (exponent < std::numeric_limits<int>::min() || exponent > std::numeric_limits<int>::max()) return std::nullopt;
  DropTrailingZeros(digits);
  return DecimalDigits{false, std::move(digits), static_cast<int>(exponent)};
}

DecimalDigits Times(const DecimalDigits& value, std::int32_t factor) {
  if (value.IsZero() || factor == 0) return Zero;
  // The factor is widened before negating, so INT32_MIN negates without overflow.
  const std::int64_t magnitude = factor < 0 ? -static_cast<std::int64_t>(factor) : factor;
  // Long multiplication from the last digit; a digit times the factor plus
  // the carry stays far within 64 bits.
  std::string product(value.digits.size(), '0');
  // Worked number: "25" with exponent 2 (25) times 4 leaves product "00" and carry 1, so the
  // result is "100" with exponent 3, trimmed to "1", which is 100.
  std::int64_t carry = 0;
  for (std::size_t i = value.digits.size(); i-- > 0;) {
    const std::int64_t sum = (value.digits[i] - '0') * magnitude + carry;
    product[i] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
  }
  const std::string carried = carry > 0 ? std::to_string(carry) : "";
  DecimalDigits result{value.negative != (factor < 0), carried + product,
                       value.exponent + static_cast<int>(carried.size())};
  DropTrailingZeros(result.digits);
  return result;
}

DecimalDigits Times(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.IsZero() || b.IsZero()) return Zero;
  // Long multiplication of the digit strings, least significant digit
  // first; the product has as many digits as the two together, or one less.
  std::vector<std::uint32_t> columns(a.digits.size() + b.digits.size(), 0);
  // Each column takes at most 9 + 81 + carry, far within 32 bits, and the final carry loop never
  // runs past the last column, since the product has at most the two lengths together.
  for (std::size_t i = 0; i < a.digits.size(); ++i) {
    const auto x = static_cast<std::uint32_t>(a.digits[a.digits.size() - 1 - i] - '0');
    std::uint32_t carry = 0;
    std::size_t j = 0;
    for (; j < b.digits.size(); ++j) {
      const auto y = static_cast<std::uint32_t>(b.digits[b.digits.size() - 1 - j] - '0');
      const std::uint32_t column = columns[i + j] + x * y + carry;
      columns[i + j] = column % 10;
      carry = column / 10;
    }
    for (std::size_t k = i + j; carry != 0; ++k) {
      const std::uint32_t column = columns[k] + carry;
      columns[k] = column % 10;
      carry = column / 10;
    }
  }
  DecimalDigits product{a.negative != b.negative, "", a.exponent + b.exponent};
  for (auto digit = columns.rbegin(); digit != columns.rend(); ++digit) {
    product.digits += static_cast<char>('0' + *digit);
  }
  // 2 × 3 is "2" e1 times "3" e1, which gives columns "06"; dropping the zero gives "6" with
  // exponent 1, which is 6.
  if (product.digits.front() == '0') {
    product.digits.erase(0, 1);
    --product.exponent;
  }
  DropTrailingZeros(product.digits);
  return product;
}

double NearestDouble(const DecimalDigits& value) {
  if (value.digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  // The text "0.DIGITSeEXP" lets from_chars do the rounding to the nearest double: "125" with
  // exponent 2 is read as "0.125e2".
  const std::string text = (value.negative ? "-0." : "0.") + value.digits + "e" + std::to_string(value.exponent);
  double nearest = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), nearest);
  // from_chars leaves `nearest` untouched when the value is out of range, so the result is set
  // here: a positive exponent gives infinity, otherwise underflow gives zero, with the sign
  // applied either way.
  if (read.ec == std::errc::result_out_of_range) {
    nearest = value.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (value.negative) nearest = -nearest;
  }
  return nearest;
}

std::string PlainText(const DecimalDigits& value) {
  if (value.IsZero()) return "0";
  const std::string& digits = value.digits;
  const std::int64_t e = value.exponent;
  const auto size = static_cast<std::int64_t>(digits.size());
  std::string text = value.negative ? "-" : "";
  // Three layouts: "5" with exponent -1 gives "0.05", "12" with exponent 4 gives "1200", and "125"
  // with exponent 2 gives "12.5".
  if (e <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-e), '0') + digits;
  } else if (e >= size) {
    text += digits + std::string(static_cast<std::size_t>(e - size), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(e)) + "." + digits.substr(static_cast<std::size_t>(e));
  }
  return text;
}

}  // namespace quorvel
