// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/power_forms.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "io/cell_forms.h"
#include "io/real_texts.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

void WriteAnswer(io::JsonWriter& json, float effect, const TargetAnswer& answer) {
  json.BeginObject();
  json.Member("effect");
  json.Verbatim(EffectPercentText(effect));
  json.Member("reached");
  json.Bool(answer.reached);
  json.Member("hauls");
  json.IntegerOrNull(answer.hauls);
  json.Member("hauls_low");
  json.IntegerOrNull(answer.haulsLow);
  json.Member("hauls_high");
  json.IntegerOrNull(answer.haulsHigh);
  json.Member("power");
  json.RealOrNull(io::FigureOf(answer.estimate, &PowerEstimate::power));
  json.Member("power_low");
  json.RealOrNull(io::FigureOf(answer.estimate, &PowerEstimate::low));
  json.Member("power_high");
  json.RealOrNull(io::FigureOf(answer.estimate, &PowerEstimate::high));
  if (!answer.error.empty()) {
    json.Member("error");
    json.String(answer.error);
  }
  json.EndObject();
}

void WriteTarget(io::JsonWriter& json, const TargetReport& target) {
  json.BeginObject();
  json.Member("target");
  json.Verbatim(TargetPowerText(target.target));
  json.Member("trials");
  json.Integer(target.trials);
  json.Member("max_hauls");
  json.Integer(target.maxHauls);
  json.Member("results");
  json.BeginArray(io::Spread::Wrapped);
  for (std::size_t i = 0; i < target.answers.size(); ++i) WriteAnswer(json, target.effects[i], target.answers[i]);
  json.EndArray();
  json.EndObject();
}

void WriteCurvePoint(io::JsonWriter& json, const CurvePoint& point) {
  json.BeginObject();
  json.Member("hauls");
  json.Integer(point.hauls);
  for (const auto& [name, figure] : {std::pair{"power", &PowerEstimate::power}, std::pair{"low", &PowerEstimate::low},
                                     std::pair{"high", &PowerEstimate::high}}) {
    json.Member(name);
    json.BeginArray();
    for (const CurveValue& value : point.values) json.RealOrNull(io::FigureOf(value.estimate, figure));
    json.EndArray();
  }
  json.EndObject();
}

void WriteCurve(io::JsonWriter& json, const CurveReport& curve) {
  json.BeginObject();
  json.Member("trials");
  json.Integer(curve.trials);
  json.Member("points");
  json.BeginArray(io::Spread::Wrapped);
  for (const CurvePoint& point : curve.points) WriteCurvePoint(json, point);
  json.EndArray();
  json.EndObject();
}

void WriteUncertaintyResult(io::JsonWriter& json, const ReductionUncertainty& reduction) {
  const UncertaintyFigures& figures = reduction.figures;
  json.BeginObject();
  json.Member("effect");
  json.Verbatim(EffectPercentText(reduction.effect));
  json.Member("reached");
  json.Integer(figures.reached);
  json.Member("not_evaluable");
  json.Integer(figures.notEvaluable);
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    json.Member("hauls_" + std::to_string(AssuranceLevels[i]));
    json.IntegerOrNull(figures.haulsAt[i]);
  }
  json.Member("assurance");
  json.RealOrNull(figures.assurance);
  json.Member("answers");
  json.BeginArray();
  for (const ResampleAnswer& answer : reduction.answers) {
    json.IntegerOrNull(answer.evaluable ? answer.hauls : std::nullopt);
  }
  json.EndArray();
  json.EndObject();
}

void WriteDataUncertainty(io::JsonWriter& json, const DataUncertaintyReport& uncertainty) {
  json.BeginObject();
  json.Member("resamples");
  json.Integer(uncertainty.resamples);
  json.Member("trials");
  json.Integer(uncertainty.trials);
  json.Member("max_hauls");
  json.Integer(uncertainty.maxHauls);
  json.Member("results");
  json.BeginArray(io::Spread::Wrapped);
  for (const ReductionUncertainty& reduction : uncertainty.result.reductions) WriteUncertaintyResult(json, reduction);
  json.EndArray();
  json.EndObject();
}

// ---- CSV and text ------------------------------------------------------------

// A table entry: a text as it stands, a whole number, or a real figure; a
// number or figure may be missing. Each form writes it in its own way.
using Entry = std::variant<std::string, std::optional<std::int32_t>, std::optional<double>>;
using Rows = std::vector<std::vector<Entry>>;

Rows TargetRows(const TargetReport& target) {
  Rows rows{{"effect", "reached", "hauls", "hauls_low", "hauls_high", "power", "power_low", "power_high"}};
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    const TargetAnswer& answer = target.answers[i];
    rows.push_back({EffectPercentText(target.effects[i]), answer.reached ? "true" : "false", answer.hauls,
                    answer.haulsLow, answer.haulsHigh, io::FigureOf(answer.estimate, &PowerEstimate::power),
                    io::FigureOf(answer.estimate, &PowerEstimate::low),
                    io::FigureOf(answer.estimate, &PowerEstimate::high)});
  }
  return rows;
}

Rows CurveRows(const CurveReport& curve) {
  std::vector<Entry> heading{"hauls"};
  for (float effect : curve.effects) {
    for (const char* figure : {"power", "low", "high"}) heading.emplace_back(figure + EffectPercentText(effect));
  }
  Rows rows{heading};
  for (const CurvePoint& point : curve.points) {
    std::vector<Entry> row{std::optional<std::int32_t>(point.hauls)};
    for (const CurveValue& value : point.values) {
      for (double PowerEstimate::*figure : {&PowerEstimate::power, &PowerEstimate::low, &PowerEstimate::high}) {
        row.emplace_back(io::FigureOf(value.estimate, figure));
      }
    }
    rows.push_back(row);
  }
  return rows;
}

Rows UncertaintyRows(const DataUncertaintyReport& uncertainty) {
  std::vector<Entry> heading{"effect", "resamples", "reached", "not_evaluable"};
  for (const int level : AssuranceLevels) heading.emplace_back("hauls_" + std::to_string(level));
  heading.emplace_back("assurance");
  Rows rows{heading};
  for (const ReductionUncertainty& reduction : uncertainty.result.reductions) {
    const UncertaintyFigures& figures = reduction.figures;
    std::vector<Entry> row{EffectPercentText(reduction.effect), std::optional<std::int32_t>(uncertainty.resamples),
                           std::optional<std::int32_t>(figures.reached),
                           std::optional<std::int32_t>(figures.notEvaluable)};
    for (const std::optional<std::int32_t>& hauls : figures.haulsAt) row.emplace_back(hauls);
    row.emplace_back(figures.assurance);
    rows.push_back(row);
  }
  return rows;
}

// CSV: the shortest real that reads back; nothing written for what is missing.
std::string CsvEntry(const Entry& entry) {
  if (const auto* text = std::get_if<std::string>(&entry)) return *text;
  if (const auto* whole = std::get_if<std::optional<std::int32_t>>(&entry)) return *whole ? IntText(**whole) : "";
  const auto& real = std::get<std::optional<double>>(entry);
  return real ? RealText(*real) : "";
}

// For a person: two decimals are enough to read a power off a table, and
// what is missing is "-".
std::string TableEntry(const Entry& entry) {
  constexpr int Decimals = 2;
  if (const auto* real = std::get_if<std::optional<double>>(&entry); real && *real) {
    char text[400];  // every double in fixed notation
    const auto written = std::to_chars(text, text + sizeof text, **real, std::chars_format::fixed, Decimals);
    return std::string(text, written.ptr);
  }
  const std::string csv = CsvEntry(entry);
  return csv.empty() ? "-" : csv;
}

std::string Csv(const Rows& rows) {
  std::string csv;
  for (const std::vector<Entry>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) csv += (i == 0 ? "" : ",") + CsvEntry(row[i]);
    csv += "\n";
  }
  return csv;
}

// Columns padded to their widest entry.
std::string Table(const Rows& rows) {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::size_t> widths;
  for (const std::vector<Entry>& row : rows) {
    std::vector<std::string>& line = texts.emplace_back();
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      line.push_back(TableEntry(row[i]));
      widths[i] = std::max(widths[i], line.back().size());
    }
  }
  std::string table;
  for (const std::vector<std::string>& row : texts) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += std::string(widths[i] - row[i].size(), ' ') + row[i] + (i + 1 < row.size() ? "  " : "");
    }
    table += line + "\n";
  }
  return table;
}

// The data uncertainty's table for a person, or why it is missing.
std::string UncertaintyText(const PowerReport& report) {
  std::string text = "\nData uncertainty";
  if (!report.dataUncertainty) return text + ": not computed after an error in the last run\n";
  const DataUncertaintyReport& uncertainty = *report.dataUncertainty;
  if (!uncertainty.result.error.empty()) return text + ": not computed, see the errors above\n";
  text += ", " + IntText(uncertainty.resamples) + " resamples of the data set, " + IntText(uncertainty.trials) +
          " trials per size, sizes up to " + IntText(uncertainty.maxHauls) + ":\n";
  return text + Table(UncertaintyRows(uncertainty));
}

}  // namespace

std::string TargetPowerText(const TargetPower& target) {
  const double nearest = target.Nearest();
  if (DecimalDigitsOf(nearest) == target.Digits()) return RealText(nearest);
  return PlainText(target.Digits());
}

void WritePowerMembers(io::JsonWriter& json, const PowerReport& report) {
  io::WriteCellsMember(json, report.cells);
  if (report.targetAsked) {
    json.Member("target_power");
    if (report.target) {
      WriteTarget(json, *report.target);
    } else {
      json.Null();
    }
  }
  if (report.curveAsked) {
    json.Member("curve");
    if (report.curve) {
      WriteCurve(json, *report.curve);
    } else {
      json.Null();
    }
  }
  if (report.dataUncertaintyAsked) {
    json.Member("data_uncertainty");
    if (report.dataUncertainty && report.dataUncertainty->result.error.empty()) {
      WriteDataUncertainty(json, *report.dataUncertainty);
    } else {
      json.Null();
    }
  }
}

std::string PowerCsvTable(const PowerReport& report, CsvTable table) {
  switch (table) {
    case CsvTable::Cells: return io::CellsCsv(report.cells);
    case CsvTable::Target: return report.target ? Csv(TargetRows(*report.target)) : Csv(TargetRows({}));
    case CsvTable::Curve: return report.curve ? Csv(CurveRows(*report.curve)) : Csv(CurveRows({}));
    case CsvTable::Uncertainty:
      return report.dataUncertainty ? Csv(UncertaintyRows(*report.dataUncertainty)) : Csv(UncertaintyRows({}));
    case CsvTable::Grid: break;
  }
  return "";
}

std::string PowerTextTables(const PowerReport& report) {
  std::string text;
  if (report.targetAsked) {
    text += "\nTarget power";
    if (report.target) {
      text += " " + TargetPowerText(report.target->target) + " %, " + IntText(report.target->trials) +
              " trials per size, sizes up to " + IntText(report.target->maxHauls) + ":\n";
      text += Table(TargetRows(*report.target));
    } else {
      text += ": not computed after an error in the last run\n";
    }
  }
  if (report.dataUncertaintyAsked) text += UncertaintyText(report);
  if (report.target && !report.fewCatches.empty()) text += "\n" + report.fewCatches + "\n";
  if (report.curveAsked) {
    text += "\nPower curve";
    if (report.curve) {
      text += ", " + IntText(report.curve->trials) + " trials per size:\n";
      text += Table(CurveRows(*report.curve));
    } else {
      text += ": not computed after an error in the last run\n";
    }
  }
  return text;
}

}  // namespace quorvel::io
