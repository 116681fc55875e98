// SPDX-License-Identifier: GPL-3.0-or-later
// Non-negative decimal numbers held exactly, for figures a user writes as
// decimal texts: 1.4 hauls a day is fourteen tenths, not the binary fraction
// nearest to it, so 30 days of it are exactly 42 hauls. Products and
// comparisons never round, whatever the number of digits.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class ExactDecimal {
 public:
  ExactDecimal() = default;  // zero
  explicit ExactDecimal(std::uint64_t whole);

  // Digits with at most one "." among them and at least one digit: "1.4",
  // "0.74", ".5", "30.", "007". Nothing for any other text: a sign, a blank,
  // an exponent, a "," or an empty text.
  static std::optional<ExactDecimal> Read(std::string_view text);

  // The shortest plain text of the value: no leading zero but the one before
  // a point, no trailing zero after it, no point without digits after it:
  // "1.924", "30", "0.05", "0".
  std::string Text() const;
  bool IsZero() const { return digits_.empty(); }

  friend ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b);
  friend std::strong_ordering operator<=>(const ExactDecimal& a, const ExactDecimal& b);
  // Equal values have one representation, so members compare as the values.
  friend bool operator==(const ExactDecimal& a, const ExactDecimal& b) = default;

 private:
  void Normalise();

  // The value is digits_ x 10^-places_: digits_ has no leading zero and is
  // empty for zero; a fraction has no trailing zero.
  std::string digits_;
  int places_ = 0;
};

}  // namespace quorvel
