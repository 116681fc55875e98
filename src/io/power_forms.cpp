// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/power_forms.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "io/cell_forms.h"
#include "io/output_forms.h"
#include "io/real_texts.h"
#include "model/power_interval.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

const std::string Null = "null";

std::string OptionalReal(const std::optional<double>& value) { return value ? RealText(*value) : Null; }
std::string OptionalInt(const std::optional<std::int32_t>& value) { return value ? IntText(*value) : Null; }

// A cell's power and its interval; nothing when no trial ran.
struct PowerFigures {
  std::optional<double> power, low, high;
};

PowerFigures FiguresOf(const std::optional<PowerEstimate>& estimate) {
  if (!estimate) return {};
  return {estimate->power, estimate->low, estimate->high};
}

std::string JsonList(std::size_t count, const std::function<std::string(std::size_t)>& item,
                     std::string_view separator = ", ") {
  std::string list = "[";
  for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "" : std::string(separator)) + item(i);
  return list + "]";
}

std::string AnswerJson(float effect, const TargetAnswer& answer) {
  const PowerFigures figures = FiguresOf(answer.estimate);
  std::string json = "{\"effect\": " + EffectPercentText(effect) + ", \"reached\": " +
                     (answer.reached ? "true" : "false") + ", \"hauls\": " + OptionalInt(answer.hauls) +
                     ", \"hauls_low\": " + OptionalInt(answer.haulsLow) + ", \"hauls_high\": " +
                     OptionalInt(answer.haulsHigh) + ", \"power\": " + OptionalReal(figures.power) +
                     ", \"power_low\": " + OptionalReal(figures.low) + ", \"power_high\": " + OptionalReal(figures.high);
  if (!answer.error.empty()) json += ", \"error\": " + io::JsonString(answer.error);
  return json + "}";
}

std::string TargetJson(const TargetReport& target) {
  return "{\"target\": " + RealText(target.target) + ", \"trials\": " + IntText(target.trials) +
         ", \"max_hauls\": " + IntText(target.maxHauls) + ", \"results\": " +
         JsonList(
             target.answers.size(),
             [&](std::size_t i) { return AnswerJson(target.effects[i], target.answers[i]); }, ",\n    ") +
         "}";
}

std::string CurvePointJson(const CurvePoint& point) {
  const auto figures = [&](std::optional<double> PowerFigures::*figure) {
    return JsonList(point.values.size(),
                    [&](std::size_t i) { return OptionalReal(FiguresOf(point.values[i].estimate).*figure); });
  };
  return "{\"hauls\": " + IntText(point.hauls) + ", \"power\": " + figures(&PowerFigures::power) +
         ", \"low\": " + figures(&PowerFigures::low) + ", \"high\": " + figures(&PowerFigures::high) + "}";
}

std::string CurveJson(const CurveReport& curve) {
  return "{\"trials\": " + IntText(curve.trials) + ", \"points\": " +
         JsonList(
             curve.points.size(), [&](std::size_t i) { return CurvePointJson(curve.points[i]); }, ",\n    ") +
         "}";
}

// ---- CSV and text ------------------------------------------------------------

std::string CsvReal(const std::optional<double>& value) { return value ? RealText(*value) : ""; }
std::string CsvInt(const std::optional<std::int32_t>& value) { return value ? IntText(*value) : ""; }

using Rows = std::vector<std::vector<std::string>>;

Rows TargetRows(const TargetReport& target) {
  Rows rows{{"effect", "reached", "hauls", "hauls_low", "hauls_high", "power", "power_low", "power_high"}};
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    const TargetAnswer& answer = target.answers[i];
    const PowerFigures figures = FiguresOf(answer.estimate);
    rows.push_back({EffectPercentText(target.effects[i]), answer.reached ? "true" : "false", CsvInt(answer.hauls),
                    CsvInt(answer.haulsLow), CsvInt(answer.haulsHigh), CsvReal(figures.power), CsvReal(figures.low),
                    CsvReal(figures.high)});
  }
  return rows;
}

Rows CurveRows(const CurveReport& curve) {
  std::vector<std::string> heading{"hauls"};
  for (float effect : curve.effects) {
    for (const char* figure : {"power", "low", "high"}) heading.push_back(figure + EffectPercentText(effect));
  }
  Rows rows{heading};
  for (const CurvePoint& point : curve.points) {
    std::vector<std::string> row{IntText(point.hauls)};
    for (const CurveValue& value : point.values) {
      const PowerFigures figures = FiguresOf(value.estimate);
      row.insert(row.end(), {CsvReal(figures.power), CsvReal(figures.low), CsvReal(figures.high)});
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Csv(const Rows& rows) {
  std::string csv;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) csv += (i == 0 ? "" : ",") + row[i];
    csv += "\n";
  }
  return csv;
}

// Columns padded to their widest entry, figures rounded for reading; an
// entry with nothing to show is "-".
std::string Table(Rows rows) {
  std::vector<std::size_t> widths;
  for (std::vector<std::string>& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty()) row[i] = "-";
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  std::string table;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += std::string(widths[i] - row[i].size(), ' ') + row[i] + (i + 1 < row.size() ? "  " : "");
    }
    table += line + "\n";
  }
  return table;
}

// Two decimals are enough to read a power off a table.
std::string Rounded(const std::string& csvReal) {
  if (csvReal.empty()) return csvReal;
  double value = 0;
  std::from_chars(csvReal.data(), csvReal.data() + csvReal.size(), value);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, written.ptr);
}

Rows RoundedFrom(Rows rows, std::size_t firstReal, const std::vector<std::size_t>& keep = {}) {
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t i = firstReal; i < rows[r].size(); ++i) {
      if (std::find(keep.begin(), keep.end(), i) == keep.end()) rows[r][i] = Rounded(rows[r][i]);
    }
  }
  return rows;
}

}  // namespace

std::string PowerJsonMembers(const PowerReport& report) {
  std::string json = io::CellsJsonMember(report.cells);
  if (report.targetAsked) json += ",\n  \"target_power\": " + (report.target ? TargetJson(*report.target) : Null);
  if (report.curveAsked) json += ",\n  \"curve\": " + (report.curve ? CurveJson(*report.curve) : Null);
  return json + "\n";
}

std::string PowerCsvTable(const PowerReport& report, CsvTable table) {
  switch (table) {
    case CsvTable::Cells: return io::CellsCsv(report.cells);
    case CsvTable::Target: return report.target ? Csv(TargetRows(*report.target)) : Csv(TargetRows({}));
    case CsvTable::Curve: return report.curve ? Csv(CurveRows(*report.curve)) : Csv(CurveRows({}));
    case CsvTable::Grid: break;
  }
  return "";
}

std::string PowerTextTables(const PowerReport& report) {
  std::string text;
  if (report.targetAsked) {
    text += "\nTarget power";
    if (report.target) {
      text += " " + RealText(report.target->target) + " %, " + IntText(report.target->trials) +
              " trials per size, sizes up to " + IntText(report.target->maxHauls) + ":\n";
      text += Table(RoundedFrom(TargetRows(*report.target), 5));
    } else {
      text += ": not computed after an error in the last run\n";
    }
  }
  if (report.curveAsked) {
    text += "\nPower curve";
    if (report.curve) {
      text += ", " + IntText(report.curve->trials) + " trials per size:\n";
      text += Table(RoundedFrom(CurveRows(*report.curve), 1));
    } else {
      text += ": not computed after an error in the last run\n";
    }
  }
  return text;
}

}  // namespace quorvel::io
