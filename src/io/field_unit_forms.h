// SPDX-License-Identifier: GPL-3.0-or-later
// A target answer in days at sea, money and animals, as the output forms
// write it: days a whole number, the cost every digit of days x cost per
// day (no currency), the animals unrounded reals.
#pragma once

#include <optional>
#include <vector>

#include "io/json_writer.h"
#include "io/report_tables.h"
#include "model/field_units.h"

namespace quorvel::io {

// "days", "cost", "animals_control", "animals_modified": null for an
// answer without field units, and the cost null without a cost per day.
void WriteFieldUnitMembers(JsonWriter& json, const std::optional<TargetFieldUnits>& units);

// The same four as table columns: their heading, then an answer's entries.
std::vector<Entry> FieldUnitHeadings();
std::vector<Entry> FieldUnitEntries(const std::optional<TargetFieldUnits>& units);

// "days_50", "days_80", "days_90" of a data-uncertainty result, written
// after its sizes when hauls per day are given; each null where its size is,
// all null where the days could not be counted.
void WriteAssuranceDayMembers(JsonWriter& json, const std::optional<AssuranceDays>& days);

// The same three as table columns.
std::vector<Entry> AssuranceDayHeadings();
std::vector<Entry> AssuranceDayEntries(const std::optional<AssuranceDays>& days);

}  // namespace quorvel::io
