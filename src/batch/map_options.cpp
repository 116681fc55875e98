// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/map_options.h"

#include "model/power_curve.h"
#include "model/power_limits.h"
#include "model/power_map.h"
#include "stats/decimal_digits.h"

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

// Reads FROM:TO:STEP by the positions of its first two colons; any text after the second colon
// belongs to STEP.
Refusal TakeMapEffects(const std::string& text, BatchOptions& options) {
  // With no first colon, the second search starts at npos and finds nothing, so the text is
  // refused below. For "10:30:5", first is 2 and second is 5, giving "10", "30" and "5". In
  // "10:30:5:1" the STEP text is "5:1", which the digits-only read refuses.
  const std::size_t first = text.find(':'), second = text.find(':', first == std::string::npos ? first : first + 1);
  // One refusal serves every failure, so the message names the whole form rather than the part
  // that was wrong.
  const Refusal malformed = "--map-effects takes FROM:TO:STEP, whole percents from " +
                            std::to_string(LeastMapPercent) + " to " + std::to_string(MostMapPercent) +
                            ", STEP at least 1 and TO at least FROM, not " + Quoted(text);
  if (second == std::string::npos) return malformed;
  const auto from = WholeNumberWithin(text.substr(0, first), LeastMapPercent, MostMapPercent);
  const auto to = WholeNumberWithin(text.substr(first + 1, second - first - 1), LeastMapPercent, MostMapPercent);
  const auto step = WholeNumberWithin(text.substr(second + 1), 1, MostMapPercent);
  // TO equal to FROM passes, as in "20:20:5", and a STEP wider than the span is not refused here.
  if (!from || !to || !step || *to < *from) return malformed;
  options.mapPercents = MapPercents(*from, *to, *step);
  return std::nullopt;
}

Refusal TakeMapSizes(const std::string& text, BatchOptions& options) {
  // Each number is bounded by PowerLimits::MostHauls, whereas --curve passes INT32_MAX and limits
  // the count of sizes instead; evenness, FROM's least and TO at least FROM are checked inside
  // SizeRangeOf.
  const std::optional<SizeRange> range = SizeRangeOf(text, PowerLimits::MostHauls);
  if (!range) {
    return "--map-sizes takes FROM:TO:STEP, FROM and STEP even, FROM at least " +
           std::to_string(SmallestEvaluatedSize) + ", STEP at least 2 and TO at least FROM, not " + Quoted(text);
  }
  options.mapSizes = CurveSizes(range->from, range->to, range->step);
  return std::nullopt;
}

// A list of numbers written with "." (digits and at most one point), at
// most `most` of them; `aboveOne` asks each to be above 1.
std::optional<std::vector<std::string>> NumberList(const std::string& option, const std::string& text, int most,
                                                   bool aboveOne, Refusal& refusal) {
  // Split always gives at least one text, so only the upper count needs a check and "1 to most" in
  // the message holds; an empty text between two commas still goes through the number check below.
  const std::vector<std::string> numbers = Split(text);
  if (numbers.size() > static_cast<std::size_t>(most)) {
    refusal = "--" + option + " takes 1 to " + std::to_string(most) + " numbers, not " + std::to_string(numbers.size());
    return std::nullopt;
  }
  for (const std::string& number : numbers) {
    const std::optional<DecimalDigits> value = PlainDecimalDigits(number);
    // Only a strict greater-than is asked, so "1" itself is refused and "1.5" passes; the
    // comparison is made on the exact digits.
    if (!value || (aboveOne && !(*value > IntegerDigits(1)))) {
      refusal = "--" + option + " takes numbers" + (aboveOne ? " above 1" : "") + " written with \".\", not " +
                Quoted(number);
      return std::nullopt;
    }
  }
  // The texts go on as they were written, not as parsed values.
  return numbers;
}

Refusal TakeMapMeans(const std::string& text, BatchOptions& options) {
  Refusal refusal;
  // On a refusal NumberList returns nothing, so mapMeans is left empty and the refusal it filled
  // is passed back.
  options.mapMeans = NumberList("map-means", text, PowerLimits::MostRateMapMeans, false, refusal);
  return refusal;
}

Refusal TakeMapRatios(const std::string& text, BatchOptions& options) {
  Refusal refusal;
  options.mapRatios = NumberList("map-ratios", text, PowerLimits::MostRateMapRatios, true, refusal);
  return refusal;
}

// A rate read exactly, so that 42 hauls at 1.4 a day make 30 days, not 31.
Refusal TakeHaulsPerDay(const std::string& text, BatchOptions& options) {
  // The value is stored first and the check reads it back; zero is refused because days come from
  // dividing hauls by this rate, as 42 / 1.4 = 30.
  options.haulsPerDay = PlainDecimalDigits(text);
  if (!options.haulsPerDay || options.haulsPerDay->IsZero()) {
    return "--hauls-per-day takes a number above 0 written with \".\", not " + Quoted(text);
  }
  return std::nullopt;
}

Refusal TakeCostPerDay(const std::string& text, BatchOptions& options) {
  options.costPerDay = PlainDecimalDigits(text);
  // Unlike the hauls rate, a cost of zero is taken.
  if (!options.costPerDay) return "--cost-per-day takes a number of 0 or more written with \".\", not " + Quoted(text);
  return std::nullopt;
}

}  // namespace

// --help and the manual page list these rows in this order; each row takes a value and has no
// default text.
void AppendMapOptions(std::vector<BatchOption>& table) {
  table.push_back({"map-effects", "FROM:TO:STEP",
                   "with --curve, power at the reductions FROM, FROM+STEP, ... up to TO % (1 to 99) and every size of "
                   "the curve",
                   "", &TakeMapEffects});
  table.push_back({"map-sizes", "FROM:TO:STEP",
                   "with --map-effects, the map's even trial sizes FROM, FROM+STEP, ... up to TO in place of the "
                   "curve's",
                   "", &TakeMapSizes});
  table.push_back({"map-means", "M1,M2,...",
                   "with --map-ratios and --target-power, the target's sizes on the data sets built from each mean",
                   "", &TakeMapMeans});
  table.push_back({"map-ratios", "R1,R2,...",
                   "with --map-means, the ratios of variance to mean (each above 1) of those data sets", "",
                   &TakeMapRatios});
  table.push_back({"hauls-per-day", "H", "with --target-power, each answer's days at sea, H hauls a day, and its catch",
                   "", &TakeHaulsPerDay});
  table.push_back({"cost-per-day", "C", "with --hauls-per-day, each answer's cost at C a day (no currency)", "",
                   &TakeCostPerDay});
}

// The checks run in a fixed order and the first that fails is returned, so when several rules are
// broken only the earliest is reported.
std::optional<std::string> MapOptionsRefusal(const BatchOptions& options) {
  if (options.mapSizes && !options.mapPercents) return "--map-sizes needs --map-effects";
  if (options.mapPercents) {
    if (!options.curve) return "--map-effects needs --curve";
    // Only a ListedCurve carries its own sizes; for an automatic curve listed is null, and the
    // next line refuses before listed would be read.
    const auto* listed = std::get_if<ListedCurve>(&*options.curve);
    if (!listed && !options.mapSizes) return "--map-effects with --curve auto needs --map-sizes";
    // --map-sizes, when given, replaces the listed curve's sizes for the map.
    const std::vector<std::int32_t>& sizes = options.mapSizes ? *options.mapSizes : listed->sizes;
    // The prefix says which of the two size lists the refusal from PowerMapRefusal is about.
    if (const Refusal refusal = PowerMapRefusal({*options.mapPercents, sizes, std::nullopt})) {
      return (options.mapSizes ? "--map-effects with --map-sizes: " : "--map-effects with --curve: ") + *refusal;
    }
  }
  // True when exactly one of the two lists was given.
  if (options.mapMeans.has_value() != options.mapRatios.has_value()) {
    return options.mapMeans ? "--map-means needs --map-ratios" : "--map-ratios needs --map-means";
  }
  if (options.mapMeans && !options.targetPower) return "--map-means and --map-ratios need --target-power";
  if (options.haulsPerDay && !options.targetPower) return "--hauls-per-day needs --target-power";
  if (options.costPerDay && !options.haulsPerDay) return "--cost-per-day needs --hauls-per-day";
  if (options.table == CsvTable::Map && !options.mapPercents) return "--table map needs --map-effects";
  if (options.table == CsvTable::RateMap && !options.mapMeans) return "--table rate_map needs --map-means";
  return std::nullopt;
}

}  // namespace quorvel::batch
