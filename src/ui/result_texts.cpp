// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_texts.h"

#include <optional>

#include "model/power_interval.h"
#include "stats/number_texts.h"

namespace quorvel::ui {

namespace {

// Only blanks at both ends are removed, so "  17.0 " gives "17.0"; a text of only blanks gives "".
std::string WithoutPadding(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One decimal, as the cells show their percentages.
std::string Tenths(long double percent, const NumberFormat& format) { return FixedText(percent, format); }

}  // namespace

// Row 0 holds the headings and column 0 the row labels, so neither takes interval columns of its
// own.
std::string GridCopyText(const GridTexts& grid, const CellOutcomes& outcomes, const NumberFormat& format,
                         bool withIntervals) {
  std::string text;
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) {
      if (column > 0) text += '\t';
      text += WithoutPadding(grid[row][column]);
      if (!withIntervals || column == 0) continue;
      if (row == 0) {
        // Each result heading is followed by "low" and "high" headings for its two interval
        // columns.
        text += "\tlow\thigh";
        continue;
      }
      const CellOutcome& outcome = outcomes[row][column];
      // A cell that is not shown, or has no interval, still gets its two tabs with empty fields,
      // so the columns stay aligned.
      const std::optional<PercentInterval> interval =
          outcome.shown ? WilsonInterval(outcome.successes, outcome.trials) : std::nullopt;
      text += '\t';
      if (interval) text += Tenths(interval->low, format);
      text += '\t';
      if (interval) text += Tenths(interval->high, format);
    }
    text += '\n';
  }
  return text;
}

std::string CellTipText(const CellOutcome& outcome, const NumberFormat& format) {
  // A shown cell with no interval explains itself instead of giving an empty tip.
  if (!outcome.shown) return "";
  const std::optional<PercentInterval> interval = WilsonInterval(outcome.successes, outcome.trials);
  if (!interval) return "No trial ran for this cell.";
  // The percentage, both ends and the counts are written with the same tenths and separator as the
  // cells.
  return Tenths(CellPercent(outcome.successes, outcome.trials), format) + " %: " + IntText(outcome.successes) + " of " +
         IntText(outcome.trials) + " trials met the criterion; 95 % interval " + Tenths(interval->low, format) +
         " to " + Tenths(interval->high, format) + " %";
}

}  // namespace quorvel::ui
