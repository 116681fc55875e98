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

// "days_50", "days_80", "days_90" of a data-uncertainty result, each null
// where its size is: for the data-uncertainty member to write after its
// sizes when hauls per day are given (AssuranceDaysOf with the report's
// field rates).
void WriteAssuranceDayMembers(JsonWriter& json, const AssuranceDays& days);

}  // namespace quorvel::io
