// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/power_forms.h"

#include <algorithm>
#include <variant>

#include "io/cell_forms.h"
#include "io/field_unit_forms.h"
#include "io/map_forms.h"
#include "io/real_texts.h"
#include "io/report_tables.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// `units` is nothing without hauls per day: the answer then stays as it was.
void WriteAnswer(io::JsonWriter& json, float effect, const TargetAnswer& answer,
                 const std::optional<std::optional<TargetFieldUnits>>& units) {
  // Effect through power_high are always written. The field units appear only when `units` holds,
  // and "error" only when it is not empty, unlike the rate map, which always writes it.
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
  // The outer optional being set means hauls per day were given; the inner one goes on to
  // WriteFieldUnitMembers as it is.
  if (units) WriteFieldUnitMembers(json, *units);
  if (!answer.error.empty()) {
    json.Member("error");
    json.String(answer.error);
  }
  json.EndObject();
}

// An answer's field units, nothing without hauls per day.
std::optional<std::optional<TargetFieldUnits>> UnitsOfAnswer(const PowerOutputs& report, std::size_t answer) {
  if (!report.fieldRates) return std::nullopt;
  // at() throws std::out_of_range when fieldUnits has fewer entries than the index asked for,
  // instead of reading past its end.
  return report.fieldUnits.at(answer);
}

void WriteTarget(io::JsonWriter& json, const PowerOutputs& report) {
  // Dereferenced without a check: WritePowerMembers calls this only when report.target is set.
  const TargetReport& target = *report.target;
  json.BeginObject();
  json.Member("target");
  // The target as TargetPowerText gives it, so JSON and the text form show the same digits.
  json.Verbatim(TargetPowerText(target.target));
  json.Member("trials");
  json.Integer(target.trials);
  json.Member("max_hauls");
  json.Integer(target.maxHauls);
  json.Member("results");
  // Wrapped: each answer object after the first begins a line of its own.
  json.BeginArray(io::Spread::Wrapped);
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    // The same index picks the answer, its reduction and its field units.
    WriteAnswer(json, target.effects[i], target.answers[i], UnitsOfAnswer(report, i));
  }
  json.EndArray();
  json.EndObject();
}

void WriteCurvePoint(io::JsonWriter& json, const CurvePoint& point) {
  json.BeginObject();
  json.Member("hauls");
  json.Integer(point.hauls);
  // Each point is an object with its size and then three arrays in the order power, low, high, as
  // in the map forms, each with one entry per reduction.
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
  // One point object per line after the first.
  json.BeginArray(io::Spread::Wrapped);
  for (const CurvePoint& point : curve.points) WriteCurvePoint(json, point);
  json.EndArray();
  json.EndObject();
}

// Each reduction's assurance days when hauls per day are given: outer
// nothing without them.
std::optional<std::optional<AssuranceDays>> DaysOfResult(const PowerOutputs& report, std::size_t result) {
  // Same rule as UnitsOfAnswer: nothing without hauls per day, otherwise the entry at that index,
  // bounds checked by at().
  if (!report.fieldRates) return std::nullopt;
  return report.assuranceDays.at(result);
}

// Each reduction's calibrated assurance days when hauls per day are given:
// outer nothing without them.
std::optional<std::optional<AssuranceDays>> CalibratedDaysOfResult(const PowerOutputs& report, std::size_t result) {
  // As DaysOfResult, but read from the calibrated days, which are indexed the same way.
  if (!report.fieldRates) return std::nullopt;
  return report.calibratedAssuranceDays.at(result);
}

// The sizes and assurance read with the calibration's levels, laid out as
// the plain ones are; null where the calibration does not apply.
void WriteCalibrated(io::JsonWriter& json, const std::optional<CalibratedFigures>& calibrated,
                     const std::optional<std::optional<AssuranceDays>>& days) {
  // The member is always written and is null when this reduction has no calibrated figures.
  json.Member("calibrated");
  if (!calibrated) {
    json.Null();
    return;
  }
  json.BeginObject();
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    // Names come from AssuranceLevels, so a level of 80 gives "hauls_80", and haulsAt is indexed
    // alike.
    json.Member("hauls_" + std::to_string(AssuranceLevels[i]));
    json.IntegerOrNull(calibrated->haulsAt[i]);
  }
  // The days go between the sizes and "assurance", the same place they take among the plain
  // figures.
  if (days) WriteAssuranceDayMembers(json, *days);
  json.Member("assurance");
  json.RealOrNull(calibrated->assurance);
  json.EndObject();
}

void WriteUncertaintyResult(io::JsonWriter& json, const ReductionUncertainty& reduction,
                            const std::optional<std::optional<AssuranceDays>>& days,
                            const std::optional<std::optional<AssuranceDays>>& calibratedDays) {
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
  if (days) WriteAssuranceDayMembers(json, *days);
  json.Member("assurance");
  json.RealOrNull(figures.assurance);
  WriteCalibrated(json, reduction.calibrated, calibratedDays);
  json.Member("answers");
  json.BeginArray();
  for (const ResampleAnswer& answer : reduction.answers) {
    // An answer that is not evaluable is written null even if it holds a size, keeping one entry
    // per resample.
    json.IntegerOrNull(answer.evaluable ? answer.hauls : std::nullopt);
  }
  json.EndArray();
  json.EndObject();
}

void WriteDataUncertainty(io::JsonWriter& json, const PowerOutputs& report) {
  const DataUncertaintyReport& uncertainty = *report.dataUncertainty;
  json.BeginObject();
  json.Member("resamples");
  json.Integer(uncertainty.resamples);
  json.Member("trials");
  json.Integer(uncertainty.trials);
  json.Member("max_hauls");
  json.Integer(uncertainty.maxHauls);
  json.Member("calibration_levels");
  // One level per assurance level, read through Level(i); null when the result has no calibration.
  if (const std::optional<AssuranceCalibration>& calibration = uncertainty.result.calibration) {
    json.BeginArray();
    for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) json.Real(calibration->Level(i));
    json.EndArray();
  } else {
    json.Null();
  }
  json.Member("results");
  json.BeginArray(io::Spread::Wrapped);
  const std::vector<ReductionUncertainty>& reductions = uncertainty.result.reductions;
  for (std::size_t i = 0; i < reductions.size(); ++i) {
    // The same index picks the reduction, its days and its calibrated days.
    WriteUncertaintyResult(json, reductions[i], DaysOfResult(report, i), CalibratedDaysOfResult(report, i));
  }
  json.EndArray();
  json.EndObject();
}

// ---- CSV and text ------------------------------------------------------------

// With hauls per day, each answer's field units follow its powers.
Rows TargetRows(const PowerOutputs& report) {
  // The heading is always there. With hauls per day it takes the field unit headings, and the
  // heading stands alone when there is no target.
  Rows rows{{"effect", "reached", "hauls", "hauls_low", "hauls_high", "power", "power_low", "power_high"}};
  if (report.fieldRates) {
    const std::vector<Entry> headings = FieldUnitHeadings();
    rows[0].insert(rows[0].end(), headings.begin(), headings.end());
  }
  if (!report.target) return rows;
  const TargetReport& target = *report.target;
  for (std::size_t i = 0; i < target.answers.size(); ++i) {
    const TargetAnswer& answer = target.answers[i];
    // reached goes in as the text "true" or "false".
    std::vector<Entry>& row = rows.emplace_back(std::vector<Entry>{
        EffectPercentText(target.effects[i]), answer.reached ? "true" : "false", answer.hauls, answer.haulsLow,
        answer.haulsHigh, io::FigureOf(answer.estimate, &PowerEstimate::power),
        io::FigureOf(answer.estimate, &PowerEstimate::low), io::FigureOf(answer.estimate, &PowerEstimate::high)});
    // The outer optional is set only with hauls per day, so a row gets its field unit entries
    // exactly when the heading has their headings.
    if (const auto units = UnitsOfAnswer(report, i)) {
      const std::vector<Entry> entries = FieldUnitEntries(*units);
      row.insert(row.end(), entries.begin(), entries.end());
    }
  }
  return rows;
}

Rows CurveRows(const CurveReport& curve) {
  std::vector<Entry> heading{"hauls"};
  for (float effect : curve.effects) {
    // Three columns per reduction, power, low and high, each followed by the reduction's text;
    // each row fills them in the same order, value by value.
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

// With hauls per day, the assurance days follow the sizes; the calibrated
// size with 80 % assurance and the calibrated assurance come last.
Rows UncertaintyRows(const PowerOutputs& report) {
  // The columns are effect, resamples, reached and not_evaluable, one size per assurance level,
  // the days with hauls per day, then assurance and the two calibrated columns.
  std::vector<Entry> heading{"effect", "resamples", "reached", "not_evaluable"};
  for (const int level : AssuranceLevels) heading.emplace_back("hauls_" + std::to_string(level));
  if (report.fieldRates) {
    const std::vector<Entry> days = AssuranceDayHeadings();
    heading.insert(heading.end(), days.begin(), days.end());
  }
  heading.emplace_back("assurance");
  heading.emplace_back("calibrated_hauls_80");
  heading.emplace_back("calibrated_assurance");
  Rows rows{heading};
  if (!report.dataUncertainty) return rows;
  const DataUncertaintyReport& uncertainty = *report.dataUncertainty;
  for (std::size_t i = 0; i < uncertainty.result.reductions.size(); ++i) {
    const ReductionUncertainty& reduction = uncertainty.result.reductions[i];
    const UncertaintyFigures& figures = reduction.figures;
    // The resample count repeats on every row.
    std::vector<Entry> row{EffectPercentText(reduction.effect), std::optional<std::int32_t>(uncertainty.resamples),
                           std::optional<std::int32_t>(figures.reached),
                           std::optional<std::int32_t>(figures.notEvaluable)};
    for (const std::optional<std::int32_t>& hauls : figures.haulsAt) row.emplace_back(hauls);
    if (const auto days = DaysOfResult(report, i)) {
      const std::vector<Entry> entries = AssuranceDayEntries(*days);
      row.insert(row.end(), entries.begin(), entries.end());
    }
    row.emplace_back(figures.assurance);
    // This pins index 2 to the 80 % level, so calibrated_hauls_80 reads the right entry; any other
    // value there stops compilation.
    static_assert(AssuranceLevels[2] == 80);
    row.emplace_back(reduction.calibrated ? reduction.calibrated->haulsAt[2] : std::nullopt);
    row.emplace_back(reduction.calibrated ? reduction.calibrated->assurance : std::nullopt);
    rows.push_back(row);
  }
  return rows;
}

// Below the table, the shares its calibrated columns were read at, or why
// they are empty.
std::string CalibrationText(const std::optional<AssuranceCalibration>& calibration) {
  // Without a calibration, a fixed sentence says why the calibrated columns are empty.
  if (!calibration) return "Calibrated columns: empty, " + std::string(CalibrationUndefinedText) + ".\n";
  std::string levels;
  for (std::size_t i = 0; i < AssuranceLevels.size(); ++i) {
    // The levels are joined with ", " and a final " and ": four levels give "a, b, c and d".
    levels += (i == 0 ? "" : i + 1 == AssuranceLevels.size() ? " and " : ", ") + RealText(calibration->Level(i));
  }
  // The count of pseudo-fisheries is the size of the calibration's lessDispersed.
  return "Calibrated columns: the answers read at the shares " + levels +
         " for 10, 50, 80 and 90 % assurance, found on " +
         IntText(static_cast<std::int64_t>(calibration->lessDispersed.size())) +
         " pseudo-fisheries drawn from the data set's fitted distribution.\n";
}

// The data uncertainty's table for a person, or why it is missing.
std::string UncertaintyText(const PowerOutputs& report) {
  std::string text = "\nData uncertainty";
  // Two cases are told apart: no report at all, and a report whose result carries an error.
  if (!report.dataUncertainty) return text + ": not computed after an error in the last run\n";
  const DataUncertaintyReport& uncertainty = *report.dataUncertainty;
  if (!uncertainty.result.error.empty()) return text + ": not computed, see the errors above\n";
  text += ", " + IntText(uncertainty.resamples) + " resamples of the data set, " + IntText(uncertainty.trials) +
          " trials per size, sizes up to " + IntText(uncertainty.maxHauls) + ":\n";
  return text + Table(UncertaintyRows(report)) + CalibrationText(uncertainty.result.calibration);
}

}  // namespace

std::string TargetPowerText(const TargetPower& target) {
  // When the nearest double has exactly the target's decimal digits, its shortest text is written;
  // otherwise the target's own digits are written plainly.
  const double nearest = target.Nearest();
  if (DecimalDigitsOf(nearest) == target.Digits()) return RealText(nearest);
  return PlainText(target.Digits());
}

void WritePowerMembers(io::JsonWriter& json, const PowerOutputs& report) {
  // The cells member always comes first, whatever else was asked for.
  io::WriteCellsMember(json, report.cells);
  if (report.targetAsked) {
    json.Member("target_power");
    if (report.target) {
      WriteTarget(json, report);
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
    // A data uncertainty whose result carries an error is written null, just like one that is
    // absent.
    if (report.dataUncertainty && report.dataUncertainty->result.error.empty()) {
      WriteDataUncertainty(json, report);
    } else {
      json.Null();
    }
  }
  // The maps follow every other member, data uncertainty's included.
  WriteMapMembers(json, report);
}

std::string PowerCsvTable(const PowerOutputs& report, CsvTable table) {
  switch (table) {
    case CsvTable::Cells: return io::CellsCsv(report.cells);
    case CsvTable::Target: return Csv(TargetRows(report));
    // Without a curve, an empty CurveReport gives the "hauls" heading alone.
    case CsvTable::Curve: return report.curve ? Csv(CurveRows(*report.curve)) : Csv(CurveRows({}));
    case CsvTable::Map:
    case CsvTable::RateMap: return MapCsvTable(report, table);
    case CsvTable::Uncertainty:
      return Csv(UncertaintyRows(report));
    // The grid is not made here and, like any table not listed, gives "".
    case CsvTable::Grid: break;
  }
  return "";
}

std::string PowerTextTables(const PowerOutputs& report) {
  std::string text;
  if (report.targetAsked) {
    text += "\nTarget power";
    if (report.target) {
      text += " " + TargetPowerText(report.target->target) + " %, " + IntText(report.target->trials) +
              " trials per size, sizes up to " + IntText(report.target->maxHauls) + ":\n";
      text += Table(TargetRows(report));
    } else {
      text += ": not computed after an error in the last run\n";
    }
  }
  // In the text form, data uncertainty comes before the curve, whereas the JSON members put it
  // after the curve.
  if (report.dataUncertaintyAsked) text += UncertaintyText(report);
  // The few-catches note is shown only when there is a target report.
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
  // The map tables always come last, after the target, uncertainty and curve tables.
  return text + MapTextTables(report);
}

}  // namespace quorvel::io
