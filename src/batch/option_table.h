// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch's options, one row each. The parser, --help and the manual
// page are all made from these rows, so a new option is one more row.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"

namespace quorvel::batch {

struct BatchOption {
  std::string name;         // written after two dashes: "counts" for --counts
  std::string valueName;    // "T1,T2,...", or empty for an option that takes no value
  std::string description;  // one line
  std::string defaultText;  // what holds when the option is not given; empty when nothing does
  // Checks the option's text and records it in the options; gives the reason
  // when the text is refused.
  std::function<std::optional<std::string>(const std::string& text, BatchOptions& options)> take;
};

const std::vector<BatchOption>& BatchOptionTable();

// The texts between commas: "10,5,,2" gives 4 texts, "" one empty text.
std::vector<std::string> Split(const std::string& text);

// Quoted for a one-line message, control characters shown as "?", cut
// after 80 characters ("..." marks the cut).
std::string Quoted(const std::string& text);

// A whole number from least to most written with digits only, no sign,
// blank or exponent: "12" and "007" read, "+5", " 5" and "1e3" do not.
std::optional<std::int32_t> WholeNumberWithin(std::string_view text, std::int32_t least, std::int32_t most);

// FROM:TO:STEP of evaluated sizes, each whole number at most `most`: FROM
// even and at least 4, STEP even and at least 2, TO at least FROM.
struct SizeRange {
  std::int32_t from = 0, to = 0, step = 0;
};
std::optional<SizeRange> SizeRangeOf(std::string_view text, std::int32_t most);

}  // namespace quorvel::batch
