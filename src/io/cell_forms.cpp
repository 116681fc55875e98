// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/cell_forms.h"

#include "io/real_texts.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// The members follow the order of the CSV columns. A cell without an estimate writes null for
// power, low and high, where the CSV leaves them empty.
void WriteCell(JsonWriter& json, const CellPrecision& cell) {
  const CellOutcome& outcome = cell.outcome;
  // The estimate is worked out once and read for all three figures.
  const std::optional<PowerEstimate> estimate = EstimateOf(outcome);
  json.BeginObject();
  json.Member("row");
  json.Integer(cell.row);
  json.Member("column");
  json.Integer(cell.column);
  json.Member("hauls");
  json.Integer(outcome.hauls);
  json.Member("effect");
  // The effect text goes in unquoted, the same text that fills the CSV column.
  json.Verbatim(EffectPercentText(outcome.effect));
  json.Member("trials");
  json.Integer(outcome.trials);
  json.Member("successes");
  json.Integer(outcome.successes);
  json.Member("power");
  json.RealOrNull(FigureOf(estimate, &PowerEstimate::power));
  json.Member("low");
  json.RealOrNull(FigureOf(estimate, &PowerEstimate::low));
  json.Member("high");
  json.RealOrNull(FigureOf(estimate, &PowerEstimate::high));
  json.EndObject();
}

}  // namespace

// The member pointer picks the figure; &PowerEstimate::low, for example, gives the estimate's low.
std::optional<double> FigureOf(const std::optional<PowerEstimate>& estimate, double PowerEstimate::*figure) {
  if (!estimate) return std::nullopt;
  return (*estimate).*figure;
}

std::string CsvFigure(const std::optional<PowerEstimate>& estimate, double PowerEstimate::*figure) {
  // With no estimate the entry is empty, so the row shows two commas side by side.
  return estimate ? RealText((*estimate).*figure) : "";
}

std::vector<CellPrecision> ShownCells(const CellOutcomes& outcomes) {
  std::vector<CellPrecision> cells;
  // Rows and columns run from 1, and outcomes is indexed [row][column]. Cells come row by row:
  // (1,1), (1,2), and so on, skipping those not shown.
  for (int row = 1; row <= GridRows; ++row) {
    for (int column = 1; column <= GridColumns; ++column) {
      if (outcomes[row][column].shown) cells.push_back({row, column, outcomes[row][column]});
    }
  }
  return cells;
}

void WriteCellsMember(JsonWriter& json, const std::vector<CellPrecision>& cells) {
  json.Member("cells");
  // The Wrapped spread is used for the cells array, with WriteCell writing one object for each
  // cell.
  json.BeginArray(Spread::Wrapped);
  for (const CellPrecision& cell : cells) WriteCell(json, cell);
  json.EndArray();
}

std::string CellsCsv(const std::vector<CellPrecision>& cells) {
  std::string csv = "row,column,hauls,effect,trials,successes,power,low,high\n";
  for (const CellPrecision& cell : cells) {
    const CellOutcome& outcome = cell.outcome;
    const std::optional<PowerEstimate> estimate = EstimateOf(outcome);
    csv += IntText(cell.row) + "," + IntText(cell.column) + "," + IntText(outcome.hauls) + "," +
           EffectPercentText(outcome.effect) + "," + IntText(outcome.trials) + "," + IntText(outcome.successes) +
           "," + CsvFigure(estimate, &PowerEstimate::power) + "," + CsvFigure(estimate, &PowerEstimate::low) + "," +
           CsvFigure(estimate, &PowerEstimate::high) + "\n";
  }
  return csv;
}

}  // namespace quorvel::io
