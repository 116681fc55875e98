// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "batch/output_forms.h"
#include "model/utf8_text.h"

namespace quorvel::batch {

namespace {

std::string GridTable(const WindowState& state) {
  // Widths are counted in characters, not bytes, so cells holding multibyte UTF-8 text still line
  // up.
  std::array<std::size_t, GridSize> widths{};
  for (const auto& row : state.grid) {
    for (int column = 0; column < GridSize; ++column) widths[column] = std::max(widths[column], CharacterCount(row[column]));
  }
  std::string table;
  for (const auto& row : state.grid) {
    std::string line;
    for (int column = 0; column < GridSize; ++column) {
      // Each cell is padded to its column's widest, with " |" between columns but not after the
      // last.
      line += row[column] + std::string(widths[column] - CharacterCount(row[column]), ' ');
      if (column + 1 < GridSize) line += " |";
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + "\n";
  }
  return table;
}

std::string CountsLine(const WindowState& state) {
  std::string line = "Hauls catching 1 to 15 animals:";
  // counts[k - 1] holds the count for k animals, giving " 1:… 2:…" up to MaxCatch.
  for (int k = 1; k <= MaxCatch; ++k) line += " " + std::to_string(k) + ":" + state.counts[k - 1];
  return line;
}

}  // namespace

// The grid, a blank line, four labels, a blank line, and the counts and statistics. Then come only
// the warnings flagged, and each error on its own line in order.
std::string TextForm(const WindowState& state) {
  std::string text = GridTable(state);
  text += "\n";
  text += state.totalCaught + "\n";
  text += state.haulsWithCatches + "\n";
  text += state.trialsLabel + "\n";
  text += state.testLabel + "\n";
  text += "\n";
  text += CountsLine(state) + "\n";
  text += "All hauls: " + state.allHauls + "\n";
  text += "Mean: " + state.mean + "\n";
  text += "Variance: " + state.variance + "\n";
  if (state.over200Warning) text += "Warning: " + state.over200Text + "\n";
  if (state.catchesExceedHaulsWarning) text += "Warning: " + state.catchesExceedHaulsText + "\n";
  for (const std::string& error : state.errors) text += "Error: " + error + "\n";
  return text;
}

}  // namespace quorvel::batch
