// SPDX-License-Identifier: GPL-3.0-or-later
// The tables beside the grid (target answers, curve, maps), built once as
// rows of entries and written either as CSV or padded for a person.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvel::io {

// A table entry: a text as it stands, a whole number, or a real figure; a
// number or figure may be missing. Each form writes it in its own way.
using Entry = std::variant<std::string, std::optional<std::int32_t>, std::optional<std::int64_t>, std::optional<double>>;
using Rows = std::vector<std::vector<Entry>>;

// CSV: the shortest real that reads back, nothing for what is missing, and
// a text holding a comma, a quote or a line end quoted ("a ""b"", c").
std::string Csv(const Rows& rows);

// For a person: columns padded to their widest entry, reals with two
// decimals (enough to read a power off a table), "-" for what is missing.
std::string Table(const Rows& rows);

}  // namespace quorvel::io
