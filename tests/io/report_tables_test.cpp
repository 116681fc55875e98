// SPDX-License-Identifier: GPL-3.0-or-later
// The report's tables in CSV and for a person, and the field units' members
// a data-uncertainty result is to carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "io/field_unit_forms.h"
#include "io/json_writer.h"
#include "io/report_tables.h"

namespace quorvel::io {
namespace {

// Rows mix text, optional 32-bit, optional 64-bit and optional double cells. The third row's
// optionals are empty. The rows are static, so the reference returned stays valid.
const Rows& Sample() {
  static const Rows rows{
      {"mean", "hauls", "days", "power", "error"},
      {"0.5", std::optional<std::int32_t>(802), std::optional<std::int64_t>(std::numeric_limits<std::int64_t>::max()),
       std::optional<double>(80.615), ""},
      {"1", std::optional<std::int32_t>(), std::optional<std::int64_t>(), std::optional<double>(),
       "Build failed, \"0\" hauls\nleft"},
  };
  return rows;
}

TEST(ReportTables, CsvQuotesOnlyWhatNeedsIt) {
  // Empty optionals and empty text both become empty fields. Only the field holding a comma,
  // quotes and a line break is quoted, with its inner quotes doubled. The largest int64 is written
  // in full, and every row ends in \n.
  EXPECT_EQ(Csv(Sample()),
            "mean,hauls,days,power,error\n"
            "0.5,802,9223372036854775807,80.615,\n"
            "1,,,,\"Build failed, \"\"0\"\" hauls\nleft\"\n");
}

TEST(ReportTables, TextPadsColumnsAndShowsWhatIsMissing) {
  const Rows rows{{"mean", "hauls", "power", "error"},
                  {"0.5", std::optional<std::int32_t>(802), std::optional<double>(80.615), ""},
                  {"1.25", std::optional<std::int32_t>(), std::optional<double>(), "Integer overflow"}};
  // Columns are right-aligned to their widest entry and joined by two spaces. Doubles show two
  // decimals (80.615 becomes 80.61), and both empty optionals and empty text show as "-".
  EXPECT_EQ(Table(rows),
            "mean  hauls  power             error\n"
            " 0.5    802  80.61                 -\n"
            "1.25      -      -  Integer overflow\n");
}

TEST(FieldUnitForms, AssuranceDaysAreNullWhereTheirSizeIs) {
  JsonWriter json(JsonLayout::OneLine);
  json.BeginObject();
  // The three day members go into an object the caller has already begun, so the caller must also
  // end it. An empty optional is written as null, and the largest int64 is written in full.
  WriteAssuranceDayMembers(json, AssuranceDays{30, std::nullopt, 9223372036854775807});
  json.EndObject();
  EXPECT_EQ(json.Take(), "{\"days_50\": 30, \"days_80\": null, \"days_90\": 9223372036854775807}");
}

}  // namespace
}  // namespace quorvel::io
