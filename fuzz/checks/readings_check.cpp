// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the readings of typed text and the number texts.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "stats/checked_arithmetic.h"
#include "stats/messages.h"
#include "stats/number_texts.h"
#include "stats/readings.h"

namespace quorvel::fuzz {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Shows a long double with up to 21 significant digits, so failure messages carry more digits than
// the 15 a general text keeps.
std::string Shown(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
  return buffer;
}

// Runs a reading that may only give a value or raise exactly `refusal`.
template <typename Value, typename Reading>
std::optional<Value> StrictValue(Reading&& reading, const std::string& refusal, const std::string& what) {
  // The reading's value comes back as is; an Error must carry exactly AsWhat(refusal) and then
  // yields nullopt, and any other std::exception is a failure.
  try {
    return reading();
  } catch (const Error& error) {
    Require(error.what() == AsWhat(refusal), what + " raised \"" + error.what() + "\", expected \"" + refusal + "\"");
  } catch (const std::exception& error) {
    Fail(what + " threw a foreign exception: " + error.what());
  }
  return std::nullopt;
}

// For readings that must always give a value: any exception, the program's own Error included, is
// a failure, and the return type is the reading's.
template <typename Reading>
auto NeverRaises(Reading&& reading, const std::string& what) {
  try {
    return reading();
  } catch (const std::exception& error) {
    Fail(what + " raised \"" + error.what() + "\"");
  }
}

// Significant digits of a general text's mantissa, and whether its fraction
// ends in a zero that should have been dropped.
void RequireGeneralShape(const std::string& text, const NumberFormat& format, const std::string& what) {
  std::string mantissa = text.substr(0, text.find('E'));
  if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
  const std::size_t separator = mantissa.find(format.decimalSeparator);
  std::string digits = mantissa;
  // A fraction must not end in '0': "1.50" fails, while "100" with no separator passes.
  if (separator != std::string::npos) {
    digits.erase(separator, format.decimalSeparator.size());
    Require(mantissa.back() != '0', what + ": trailing zero kept in " + Quoted(text));
  }
  Require(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos,
          what + ": not a number text " + Quoted(text));
  // Leading zeros do not count: "0.00123" gives digits "000123" and first 3, so 3 significant
  // digits; "0" gives 0.
  const std::size_t first = digits.find_first_not_of('0');
  const std::size_t significant = first == std::string::npos ? 0 : digits.size() - first;
  // The 15-digit limit holds only when a separator is present, so a long integer text passes.
  Require(significant <= 15 || separator == std::string::npos,
          what + ": more than 15 significant digits in " + Quoted(text));
}

// A number text read back with the same separator gives the value within
// the text's rounding.
void RequireReadsBack(long double value, const std::string& text, long double relative, long double absolute,
                      const NumberFormat& format, const std::string& what) {
  const auto back = StrictValue<long double>([&] { return StrictReal(text, format); },
                                             message::NotAReal(text), what + " read back");
  Require(back.has_value(), what + ": " + Quoted(text) + " of " + Shown(value) + " does not read back");
  // The allowed error is relative plus absolute plus denorm_min, which keeps a nonzero margin for
  // value 0 when both tolerances are zero; for example, 123.456 read back from a fixed text may
  // differ by up to 123.456*0.005+0.05, about 0.667.
  const long double allowed = std::fabs(value) * relative + absolute + std::numeric_limits<long double>::denorm_min();
  Require(std::fabs(*back - value) <= allowed,
          what + ": " + Quoted(text) + " reads back as " + Shown(*back) + ", not near " + Shown(value));
}

void CheckNumberTexts(long double value, const NumberFormat& format, const std::string& what) {
  // Both texts must come out without raising even for infinite values, which then skip the shape
  // and read-back checks below.
  const std::string general = NeverRaises([&] { return GeneralText(value, format); }, what + " GeneralText");
  const std::string fixed = NeverRaises([&] { return FixedText(value, format); }, what + " FixedText");
  if (!std::isfinite(value)) return;

  RequireGeneralShape(general, format, what + " GeneralText");
  // Rounding to 15 significant digits errs by at most half a unit in the 15th digit, 5e-15 of the
  // value, inside the 1e-14 allowed.
  RequireReadsBack(value, general, 1e-14L, 0, format, what + " GeneralText");

  // Fixed text: at most one decimal below 100, three significant digits up
  // to the values that round to 1000, which take another form.
  if (std::fabs(value) < 999.5L) {
    // This is the index where the separator must start so exactly one character follows it: "12.3"
    // with "." gives 4-1-1 = 2. The size test comes first in the condition, so compare never sees
    // a wrapped index.
    const std::size_t point = fixed.size() - 1 - format.decimalSeparator.size();
    Require(fixed.size() >= 2 + format.decimalSeparator.size() &&
                fixed.compare(point, format.decimalSeparator.size(), format.decimalSeparator) == 0,
            what + ": FixedText " + Quoted(fixed) + " of " + Shown(value) + " lacks its one decimal");
    // Below 100, one decimal errs by at most 0.05, which the absolute part covers; from 100 to
    // 999.5, three significant digits err by at most 0.5, which 0.005 of the value covers.
    RequireReadsBack(value, fixed, 0.005L, 0.05L, format, what + " FixedText");
  }

  // The mean and variance boxes show the text of a stored float.
  try {
    // The read-back is checked against the float's own value, not the original, since that is what
    // the box shows.
    const float stored = ToFloat(value);
    const std::string shown = GeneralText(stored, format);
    RequireReadsBack(stored, shown, 1e-14L, 0, format, what + " GeneralText of float");
  } catch (const Error& error) {
    // ToFloat may refuse only with FloatOverflow, and only for magnitudes above the largest float.
    Require(error.what() == std::string(message::FloatOverflow) && std::fabs(value) > std::numeric_limits<float>::max(),
            what + ": ToFloat(" + Shown(value) + ") raised \"" + error.what() + "\"");
  }
}

}  // namespace

void CheckReadings(const std::uint8_t* data, std::size_t size) {
  // Views the fuzz bytes without copying them; they may hold NULs or invalid UTF-8.
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto strictInt = StrictValue<std::int32_t>([&] { return StrictInt(text); }, message::NotAnInteger(text),
                                                   "StrictInt(" + Quoted(text) + ")");
  const std::int32_t lenientInt = NeverRaises([&] { return LenientInt(text); }, "LenientInt(" + Quoted(text) + ")");
  if (strictInt) {
    // Whatever the strict reading accepts, the lenient one must read as the same integer, and its
    // IntText must read back strictly.
    Require(lenientInt == *strictInt, "LenientInt(" + Quoted(text) + ") gives " + std::to_string(lenientInt) +
                                          ", StrictInt " + std::to_string(*strictInt));
    Require(StrictInt(IntText(*strictInt)) == *strictInt, "IntText(" + std::to_string(*strictInt) + ") reads back wrong");
  }

  const long double lenientReal = NeverRaises([&] { return LenientReal(text); }, "LenientReal(" + Quoted(text) + ")");
  Require(!std::isnan(lenientReal), "LenientReal(" + Quoted(text) + ") is NaN");

  // Every input is read as a real under both separators, and the lenient value is checked under
  // each one too.
  for (const char* separator : {".", ","}) {
    const NumberFormat format{separator};
    const std::string what = std::string("StrictReal(") + Quoted(text) + ", " + Quoted(separator) + ")";
    const auto strictReal =
        StrictValue<long double>([&] { return StrictReal(text, format); }, message::NotAReal(text), what);
    if (strictReal) {
      Require(std::isfinite(*strictReal), what + " gives " + Shown(*strictReal));
      CheckNumberTexts(*strictReal, format, what);
      // A text the lenient reading takes whole: the strict reading with "."
      // accepts it and no blank trails it (the lenient reading stops at one).
      const bool trailingBlank = !text.empty() && (text.back() == ' ' || text.back() == '\t');
      // The two readings are compared only under "." and only without a trailing blank or tab,
      // where the lenient reading may stop early.
      if (format.decimalSeparator == "." && !trailingBlank) {
        Require(lenientReal == *strictReal,
                "LenientReal(" + Quoted(text) + ") gives " + Shown(lenientReal) + ", " + what + " " + Shown(*strictReal));
      }
    }
    CheckNumberTexts(lenientReal, format, "LenientReal(" + Quoted(text) + ") with " + Quoted(separator));
  }
}

}  // namespace quorvel::fuzz
