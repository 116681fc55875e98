// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/real_texts.h"

#include <charconv>

#include "stats/decimal_digits.h"

namespace quorvel::io {

std::string RealText(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string EffectPercentText(float effect) {
  DecimalDigits percent = DecimalDigitsOf(effect);
  // Times 100 by moving the point, so that no binary product rounds it.
  if (!percent.IsZero()) percent.exponent += 2;
  return PlainText(percent);
}

}  // namespace quorvel::io
