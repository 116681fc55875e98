// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers are taken from the grid's texts, not from the settings: the
// headings keep their last texts when a setting could not be read, and the
// file must show what the window shows.
#include <string>

#include "batch/output_forms.h"

namespace quorvel::batch {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// "        - 30%  " gives "30", "        - -30%  " gives "-30".
std::string EffectPercent(std::string_view heading) {
  std::string_view text = Trimmed(heading);
  if (!text.starts_with('-') || !text.ends_with('%')) return "";
  text.remove_prefix(1);
  text.remove_suffix(1);
  text = Trimmed(text);
  return IsWholeNumber(text) ? std::string(text) : "";
}

// "   60 hauls" and " 62 hauls" give "60" and "62".
std::string TrialSize(std::string_view heading) {
  static constexpr std::string_view Suffix = " hauls";
  std::string_view text = heading;
  if (!text.ends_with(Suffix)) return "";
  text.remove_suffix(Suffix.size());
  text = Trimmed(text);
  return IsWholeNumber(text) ? std::string(text) : "";
}

// "         48,6" gives "48.6" with a "," separator; the placeholder gives "".
std::string Percentage(std::string_view cell, std::string_view decimalSeparator) {
  const std::string_view text = Trimmed(cell);
  const std::size_t separator = text.find(decimalSeparator);
  if (decimalSeparator.empty() || separator == std::string_view::npos) return "";
  const std::string_view whole = text.substr(0, separator);
  const std::string_view decimals = text.substr(separator + decimalSeparator.size());
  if (!IsWholeNumber(whole) || whole.starts_with('-') || !IsWholeNumber(decimals) || decimals.starts_with('-')) return "";
  return std::string(whole) + "." + std::string(decimals);
}

}  // namespace

std::string CsvForm(const WindowState& state, std::string_view decimalSeparator) {
  std::string csv = "hauls";
  for (int column = 1; column < GridSize; ++column) csv += "," + EffectPercent(state.grid[0][column]);
  csv += "\n";
  for (int row = 1; row < GridSize; ++row) {
    csv += TrialSize(state.grid[row][0]);
    for (int column = 1; column < GridSize; ++column) csv += "," + Percentage(state.grid[row][column], decimalSeparator);
    csv += "\n";
  }
  return csv;
}

}  // namespace quorvel::batch
