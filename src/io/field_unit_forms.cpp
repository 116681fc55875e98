// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/field_unit_forms.h"

#include <string>

namespace quorvel::io {

namespace {

// Days are null without field units.
std::optional<std::int64_t> DaysOf(const std::optional<TargetFieldUnits>& units) {
  if (!units) return std::nullopt;
  return units->days;
}

// The exact product, every digit of it: a JSON number and a CSV entry alike.
std::optional<std::string> CostText(const std::optional<TargetFieldUnits>& units) {
  // The cost is null both without units and when the units have no cost.
  if (!units || !units->cost) return std::nullopt;
  return PlainText(*units->cost);
}

// The member pointer picks control or modified; there is none without units.
std::optional<double> AnimalsOf(const std::optional<TargetFieldUnits>& units, double TargetFieldUnits::*gear) {
  if (!units) return std::nullopt;
  return (*units).*gear;
}

}  // namespace

void WriteFieldUnitMembers(JsonWriter& json, const std::optional<TargetFieldUnits>& units) {
  json.Member("days");
  json.IntegerOrNull(DaysOf(units));
  json.Member("cost");
  if (const std::optional<std::string> cost = CostText(units)) {
    // The digits are written unquoted, so the JSON holds the cost as a number and not as a text.
    json.Verbatim(*cost);
  } else {
    json.Null();
  }
  json.Member("animals_control");
  json.RealOrNull(AnimalsOf(units, &TargetFieldUnits::animalsControl));
  json.Member("animals_modified");
  json.RealOrNull(AnimalsOf(units, &TargetFieldUnits::animalsModified));
}

// These are in the same order as FieldUnitEntries and WriteFieldUnitMembers.
std::vector<Entry> FieldUnitHeadings() { return {"days", "cost", "animals_control", "animals_modified"}; }

std::vector<Entry> FieldUnitEntries(const std::optional<TargetFieldUnits>& units) {
  // A missing cost becomes an empty text in the table, not a null Entry.
  return {DaysOf(units), CostText(units).value_or(""), AnimalsOf(units, &TargetFieldUnits::animalsControl),
          AnimalsOf(units, &TargetFieldUnits::animalsModified)};
}

void WriteAssuranceDayMembers(JsonWriter& json, const std::optional<AssuranceDays>& days) {
  // Absent days take the values of AssuranceDays{}, so the same three members are written either
  // way.
  const AssuranceDays counted = days.value_or(AssuranceDays{});
  json.Member("days_50");
  json.IntegerOrNull(counted.days50);
  json.Member("days_80");
  json.IntegerOrNull(counted.days80);
  json.Member("days_90");
  json.IntegerOrNull(counted.days90);
}

std::vector<Entry> AssuranceDayHeadings() { return {"days_50", "days_80", "days_90"}; }

// This is the same fallback as WriteAssuranceDayMembers, in the same order as
// AssuranceDayHeadings.
std::vector<Entry> AssuranceDayEntries(const std::optional<AssuranceDays>& days) {
  const AssuranceDays counted = days.value_or(AssuranceDays{});
  return {counted.days50, counted.days80, counted.days90};
}

}  // namespace quorvel::io
