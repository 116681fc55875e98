// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/real_texts.h"

#include <charconv>

namespace quorvel::io {

std::string RealText(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string EffectPercentText(float effect) {
  if (effect == 0) return "0";
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, effect, std::chars_format::scientific);
  const std::string scientific(text, written.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] >= '0' && scientific[i] <= '9') digits += scientific[i];
  }
  int exponent = 0;
  const char* first = scientific.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, scientific.data() + scientific.size(), exponent);
  // The first digit stands before the point; times 100 moves it two places.
  const long pointAfter = static_cast<long>(exponent) + 3;
  std::string plain;
  if (pointAfter <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
  } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
    plain = digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." + digits.substr(static_cast<std::size_t>(pointAfter));
  }
  return (effect < 0 ? "-" : "") + plain;
}

}  // namespace quorvel::io
