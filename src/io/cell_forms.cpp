// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/cell_forms.h"

#include <optional>

#include "io/real_texts.h"
#include "model/power_interval.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// A cell's power and its interval; nothing when no trial ran.
struct CellFigures {
  std::optional<double> power, low, high;
};

CellFigures FiguresOf(const CellOutcome& outcome) {
  CellFigures figures;
  if (const std::optional<PercentInterval> interval = WilsonInterval(outcome.successes, outcome.trials)) {
    figures.power = 100.0 * outcome.successes / outcome.trials;
    figures.low = interval->low;
    figures.high = interval->high;
  }
  return figures;
}

std::string JsonReal(const std::optional<double>& value) { return value ? RealText(*value) : "null"; }
std::string CsvReal(const std::optional<double>& value) { return value ? RealText(*value) : ""; }

std::string CellJson(const CellPrecision& cell) {
  const CellOutcome& outcome = cell.outcome;
  const CellFigures figures = FiguresOf(outcome);
  return "{\"row\": " + IntText(cell.row) + ", \"column\": " + IntText(cell.column) +
         ", \"hauls\": " + IntText(outcome.hauls) + ", \"effect\": " + EffectPercentText(outcome.effect) +
         ", \"trials\": " + IntText(outcome.trials) + ", \"successes\": " + IntText(outcome.successes) +
         ", \"power\": " + JsonReal(figures.power) + ", \"low\": " + JsonReal(figures.low) +
         ", \"high\": " + JsonReal(figures.high) + "}";
}

}  // namespace

std::vector<CellPrecision> ShownCells(const CellOutcomes& outcomes) {
  std::vector<CellPrecision> cells;
  for (int row = 1; row <= GridRows; ++row) {
    for (int column = 1; column <= GridColumns; ++column) {
      if (outcomes[row][column].shown) cells.push_back({row, column, outcomes[row][column]});
    }
  }
  return cells;
}

std::string CellsJsonMember(const std::vector<CellPrecision>& cells) {
  std::string json = "  \"cells\": [";
  for (std::size_t i = 0; i < cells.size(); ++i) json += (i == 0 ? "" : ",\n    ") + CellJson(cells[i]);
  return json + "]";
}

std::string CellsCsv(const std::vector<CellPrecision>& cells) {
  std::string csv = "row,column,hauls,effect,trials,successes,power,low,high\n";
  for (const CellPrecision& cell : cells) {
    const CellOutcome& outcome = cell.outcome;
    const CellFigures figures = FiguresOf(outcome);
    csv += IntText(cell.row) + "," + IntText(cell.column) + "," + IntText(outcome.hauls) + "," +
           EffectPercentText(outcome.effect) + "," + IntText(outcome.trials) + "," + IntText(outcome.successes) +
           "," + CsvReal(figures.power) + "," + CsvReal(figures.low) + "," + CsvReal(figures.high) + "\n";
  }
  return csv;
}

}  // namespace quorvel::io
