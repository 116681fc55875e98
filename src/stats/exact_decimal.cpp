// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/exact_decimal.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Zero becomes "0" here, which Normalise empties, so the result equals a default-constructed zero.
ExactDecimal::ExactDecimal(std::uint64_t whole) : digits_(std::to_string(whole)) { Normalise(); }

void ExactDecimal::Normalise() {
  // Leading zeros go first: "0080" is read as "80".
  const std::size_t firstNonZero = digits_.find_first_not_of('0');
  digits_.erase(0, firstNonZero == std::string::npos ? digits_.size() : firstNonZero);
  // Only zeros after the point are dropped, so 1000 keeps its zeros. "08050" with 2 places becomes
  // "805" with 1 place, that is 80.5.
  while (places_ > 0 && !digits_.empty() && digits_.back() == '0') {
    digits_.pop_back();
    --places_;
  }
  // An empty digit string means zero, which has 0 places so that operator== finds every zero
  // equal.
  if (digits_.empty()) places_ = 0;
}

std::optional<ExactDecimal> ExactDecimal::Read(std::string_view text) {
  const std::size_t point = text.find('.');
  // find and rfind differ only when the text holds two or more points.
  if (point != text.rfind('.')) return std::nullopt;
  // This rejects "" and "." before any digit is copied.
  if (!std::any_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  ExactDecimal value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    if (!IsDigit(text[i])) return std::nullopt;
    value.digits_ += text[i];
  }
  // Places are the characters after the point, so "30." has 0 places.
  value.places_ = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
  value.Normalise();
  return value;
}

std::string ExactDecimal::Text() const {
  if (digits_.empty()) return "0";
  const std::size_t places = static_cast<std::size_t>(places_);
  if (places == 0) return digits_;
  if (digits_.size() > places) {
    return digits_.substr(0, digits_.size() - places) + "." + digits_.substr(digits_.size() - places);
  }
  return "0." + std::string(places - digits_.size(), '0') + digits_;
}

ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal product;
  if (a.IsZero() || b.IsZero()) return product;
  // Long multiplication, least significant digit first.
  std::vector<std::uint32_t> columns(a.digits_.size() + b.digits_.size(), 0);
  for (std::size_t i = 0; i < a.digits_.size(); ++i) {
    const std::uint32_t x = static_cast<std::uint32_t>(a.digits_[a.digits_.size() - 1 - i] - '0');
    std::uint32_t carry = 0;
    std::size_t j = 0;
    for (; j < b.digits_.size(); ++j) {
      const std::uint32_t y = static_cast<std::uint32_t>(b.digits_[b.digits_.size() - 1 - j] - '0');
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
  // columns holds the least significant digit first, so it is read backwards. Normalise strips the
  // leading zeros left in the unused top column.
  for (auto digit = columns.rbegin(); digit != columns.rend(); ++digit) {
    product.digits_ += static_cast<char>('0' + *digit);
  }
  // For 0.74 times 2.6, 74 times 26 is 1924 with 2 + 1 places, giving 1.924.
  product.places_ = a.places_ + b.places_;
  product.Normalise();
  return product;
}

std::strong_ordering operator<=>(const ExactDecimal& a, const ExactDecimal& b) {
  // Values are non-negative, so zero is below any other value and equal to zero.
  if (a.IsZero() || b.IsZero()) return !a.IsZero() <=> !b.IsZero();
  // Both written with as many places as the longer fraction: then the
  // longer digit string is the larger number, and equal lengths compare
  // digit by digit.
  const int places = std::max(a.places_, b.places_);
  const std::string left = a.digits_ + std::string(static_cast<std::size_t>(places - a.places_), '0');
  const std::string right = b.digits_ + std::string(static_cast<std::size_t>(places - b.places_), '0');
  // Neither string has a leading zero, so a longer string is larger. For 80.1 and 80.05 the
  // strings are "8010" and "8005".
  if (left.size() != right.size()) return left.size() <=> right.size();
  return left.compare(right) <=> 0;
}

}  // namespace quorvel
