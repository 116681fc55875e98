// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/map_forms.h"

#include <array>
#include <utility>

#include "io/cell_forms.h"
#include "io/real_texts.h"
#include "io/report_tables.h"
#include "stats/decimal_digits.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// The three figures of a PowerEstimate, with the names used both as JSON members and as CSV
// headings; WriteMap and MapLongRows both loop over this, so their order (power, low, high)
// matches.
constexpr std::array<std::pair<const char*, double PowerEstimate::*>, 3> Figures{
    {{"power", &PowerEstimate::power}, {"low", &PowerEstimate::low}, {"high", &PowerEstimate::high}}};

// Widened to double for RealOrNull and Entry; an absent value stays absent and is written null.
std::optional<double> RealOf(const std::optional<float>& value) {
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// A mean or ratio as given, as a number: ".5" is written 0.5 and "2.50" 2.5.
std::string NumberText(const std::string& given) { return PlainText(PlainDecimalDigits(given).value()); }

// ---- JSON --------------------------------------------------------------------

// A member to a line: a map of 1,000 sizes is read down the page.
void WriteMap(JsonWriter& json, const PowerMap& map) {
  // The map's two axes come first, as "effects" and "hauls". Each figure then holds one inner
  // array per size, and its entries follow the order of effects, so power[i][j] is the power at
  // hauls[i] and effects[j].
  json.BeginObject(Spread::Lines);
  json.Member("trials");
  json.Integer(map.trials);
  json.Member("effects");
  json.BeginArray();
  // The reduction is written as the same text the CSV headings use, through Verbatim, not through
  // Real.
  for (const float effect : map.effects) json.Verbatim(EffectPercentText(effect));
  json.EndArray();
  json.Member("hauls");
  json.BeginArray();
  for (const CurvePoint& point : map.points) json.Integer(point.hauls);
  json.EndArray();
  for (const auto& [name, figure] : Figures) {
    json.Member(name);
    // Wrapped: the first size's array follows the bracket, and each further size starts a line of
    // its own.
    json.BeginArray(Spread::Wrapped);
    for (const CurvePoint& point : map.points) {
      json.BeginArray();
      // A figure that FigureOf does not give is written null, which keeps each inner array one
      // entry per reduction.
      for (const CurveValue& value : point.values) json.RealOrNull(FigureOf(value.estimate, figure));
      json.EndArray();
    }
    json.EndArray();
  }
  // Without a target, "detectable" is left out rather than written null; MapWideRows makes the
  // same check for its column.
  if (!map.detectable.empty()) {
    json.Member("detectable");
    json.BeginArray();
    for (const std::optional<std::int32_t>& percent : map.detectable) json.IntegerOrNull(percent);
    json.EndArray();
  }
  json.EndObject();
}

void WriteRateMapRow(JsonWriter& json, const RateMap& map, const RateMapRow& row) {
  json.BeginObject();
  json.Member("mean");
  json.Verbatim(NumberText(row.mean));
  json.Member("ratio");
  json.Verbatim(NumberText(row.ratio));
  json.Member("built_mean");
  json.RealOrNull(RealOf(row.builtMean));
  json.Member("built_variance");
  json.RealOrNull(RealOf(row.builtVariance));
  json.Member("results");
  json.BeginArray();
  // results[i] is paired with map.effects[i], so a row must hold no more results than the map has
  // effects.
  for (std::size_t i = 0; i < row.results.size(); ++i) {
    const TargetAnswer& answer = row.results[i];
    json.BeginObject();
    json.Member("effect");
    json.Verbatim(EffectPercentText(map.effects[i]));
    json.Member("hauls");
    json.IntegerOrNull(answer.hauls);
    json.Member("hauls_low");
    json.IntegerOrNull(answer.haulsLow);
    json.Member("hauls_high");
    json.IntegerOrNull(answer.haulsHigh);
    json.Member("error");
    // An answer without an error still carries the member, as null rather than "".
    if (answer.error.empty()) {
      json.Null();
    } else {
      json.String(answer.error);
    }
    json.EndObject();
  }
  json.EndArray();
  // What building the data set warned of, as the window's warning says it.
  if (!row.warning.empty()) {
    json.Member("warning");
    json.String(row.warning);
  }
  json.EndObject();
}

void WriteRateMap(JsonWriter& json, const RateMap& map) {
  json.BeginArray(Spread::Wrapped);
  for (const RateMapRow& row : map.rows) WriteRateMapRow(json, map, row);
  json.EndArray();
}

// ---- CSV and text --------------------------------------------------------------

Rows MapLongRows(const std::optional<PowerMap>& map) {
  // The heading is always there. Sizes form the outer loop and reductions the inner one, so 2
  // sizes and 3 reductions give 6 rows under the heading.
  Rows rows{{"hauls", "effect", "power", "low", "high"}};
  if (!map) return rows;
  for (const CurvePoint& point : map->points) {
    for (std::size_t j = 0; j < point.values.size(); ++j) {
      // Each row starts with its size and reduction, then takes the three figures in the order of
      // Figures.
      std::vector<Entry>& row = rows.emplace_back(
          std::vector<Entry>{std::optional<std::int32_t>(point.hauls), EffectPercentText(map->effects[j])});
      for (const auto& [name, figure] : Figures) row.emplace_back(FigureOf(point.values[j].estimate, figure));
    }
  }
  return rows;
}

// For a person: one line per size, the power at each reduction across it,
// and the least reduction the size detects when there is a target.
Rows MapWideRows(const PowerMap& map) {
  std::vector<Entry> heading{"hauls"};
  // One column per reduction, named "power" followed by the reduction's text.
  for (const float effect : map.effects) heading.emplace_back("power" + EffectPercentText(effect));
  if (!map.detectable.empty()) heading.emplace_back("detectable");
  Rows rows{heading};
  for (std::size_t i = 0; i < map.points.size(); ++i) {
    const CurvePoint& point = map.points[i];
    std::vector<Entry>& row = rows.emplace_back(std::vector<Entry>{std::optional<std::int32_t>(point.hauls)});
    for (const CurveValue& value : point.values) row.emplace_back(FigureOf(value.estimate, &PowerEstimate::power));
    // detectable is read by the size's index, so when it is not empty it holds one entry per
    // point.
    if (!map.detectable.empty()) row.emplace_back(map.detectable[i]);
  }
  return rows;
}

Rows RateMapRows(const std::optional<RateMap>& map) {
  // One row per mean, ratio and reduction; the mean, ratio and built figures repeat on each of a
  // row's reductions.
  Rows rows{{"mean", "ratio", "built_mean", "built_variance", "effect", "hauls", "hauls_low", "hauls_high", "error"}};
  if (!map) return rows;
  for (const RateMapRow& row : map->rows) {
    for (std::size_t i = 0; i < row.results.size(); ++i) {
      const TargetAnswer& answer = row.results[i];
      rows.push_back({NumberText(row.mean), NumberText(row.ratio), RealOf(row.builtMean), RealOf(row.builtVariance),
                      EffectPercentText(map->effects[i]), answer.hauls, answer.haulsLow, answer.haulsHigh,
                      answer.error});
    }
  }
  return rows;
}

// The shared ending of a heading line in the text form when a map was asked for but is absent.
std::string NotComputed() { return ": not computed after an error in the last run\n"; }

}  // namespace

// Each map member appears only when asked for. Asked but absent writes null, so a reader can tell
// a failed run from a map that was not asked for.
void WriteMapMembers(JsonWriter& json, const PowerOutputs& report) {
  if (report.mapAsked) {
    json.Member("map");
    if (report.map) {
      WriteMap(json, *report.map);
    } else {
      json.Null();
    }
  }
  if (report.rateMapAsked) {
    json.Member("rate_map");
    if (report.rateMap) {
      WriteRateMap(json, *report.rateMap);
    } else {
      json.Null();
    }
  }
}

std::string MapCsvTable(const PowerOutputs& report, CsvTable table) {
  // Any other table gives "", so callers may hand every map table here.
  if (table == CsvTable::Map) return Csv(MapLongRows(report.map));
  if (table == CsvTable::RateMap) return Csv(RateMapRows(report.rateMap));
  return "";
}

std::string MapTextTables(const PowerOutputs& report) {
  std::string text;
  if (report.mapAsked) {
    text += "\nPower by reduction and trial size";
    if (report.map) {
      // The heading line carries the map's trials per size, and the wide table follows it.
      text += ", " + IntText(report.map->trials) + " trials per size, power in %:\n" + Table(MapWideRows(*report.map));
    } else {
      text += NotComputed();
    }
  }
  if (report.rateMapAsked) {
    text += "\nTrial sizes by mean and ratio of variance to mean";
    if (report.rateMap) {
      text += ", " + IntText(report.rateMap->trials) + " trials per size; built_mean and built_variance are the " +
              "data set's own:\n" + Table(RateMapRows(report.rateMap));
      // The warnings follow the table, one line for each row that has one; rows without a warning
      // add nothing.
      for (const RateMapRow& row : report.rateMap->rows) {
        if (row.warning.empty()) continue;
        text += "Mean " + NumberText(row.mean) + ", ratio " + NumberText(row.ratio) + ": " + row.warning + "\n";
      }
    } else {
      text += NotComputed();
    }
  }
  return text;
}

}  // namespace quorvel::io
