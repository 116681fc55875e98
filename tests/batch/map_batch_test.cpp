// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch's sensitivity maps and field units: the map's points are
// the curve's, the rate map's rows are the target's answers on the data
// sets built from each mean and variance, the days, cost and animals of a
// hand-worked row, the layout of the new members, and the usage errors.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "batch_invocation.h"
#include "io/power_forms.h"
#include "model/power_curve.h"
#include "model/power_interval.h"

namespace quorvel::batch {
namespace {

using test::ArgumentsOf;
using test::Invoke;
using test::JsonOf;

// std::getline drops the final line end, so a heading and 36 rows ending in '\n' give 37 lines,
// not 38.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits one CSV line on commas, without quoting rules, so that fields can be compared as text.
std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline yields nothing after a trailing comma, so the empty last field is added here: "a,b,"
  // gives three fields and "a,,b" already gives an empty middle one.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// Each case must be refused with a UsageError whose message contains reason. Many reasons are only
// the tail "not '...'", which checks that the rejected text is quoted as typed.
TEST(MapOptions, RefusedTextsAndCombinations) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* reason;
  } cases[] = {
      {"effects_without_curve", {"--map-effects", "10:90:10"}, "--map-effects needs --curve"},
      {"effects_zero", {"--map-effects", "0:90:10", "--curve", "20:40:20"}, "--map-effects takes FROM:TO:STEP"},
      {"effects_hundred", {"--map-effects", "10:100:10", "--curve", "20:40:20"}, "not '10:100:10'"},
      {"effects_step_zero", {"--map-effects", "10:90:0", "--curve", "20:40:20"}, "not '10:90:0'"},
      {"effects_backwards", {"--map-effects", "90:10:10", "--curve", "20:40:20"}, "not '90:10:10'"},
      {"effects_two_parts", {"--map-effects", "10:90", "--curve", "20:40:20"}, "not '10:90'"},
      {"effects_fraction", {"--map-effects", "10.5:90:10", "--curve", "20:40:20"}, "not '10.5:90:10'"},
      {"effects_signed", {"--map-effects", "+10:90:10", "--curve", "20:40:20"}, "not '+10:90:10'"},
      {"sizes_without_effects", {"--map-sizes", "20:40:20", "--curve", "20:40:20"}, "--map-sizes needs --map-effects"},
      {"auto_curve_without_sizes", {"--map-effects", "10:90:10", "--curve", "auto"},
       "--map-effects with --curve auto needs --map-sizes"},
      {"sizes_odd_from", {"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "5:41:2"},
       "--map-sizes takes FROM:TO:STEP, FROM and STEP even, FROM at least 4, STEP at least 2 and TO at least FROM, "
       "not '5:41:2'"},
      {"sizes_odd_step", {"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "4:40:3"}, "not '4:40:3'"},
      {"sizes_backwards", {"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "40:20:2"}, "not '40:20:2'"},
      {"sizes_beyond_the_largest", {"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "4:92682:2"},
       "not '4:92682:2'"},
      {"sizes_too_many", {"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "4:2004:2"},
       "--map-effects with --map-sizes: a map takes at most 1000 sizes, not 1001"},
      {"means_without_ratios", {"--map-means", "0.3", "--target-power", "80"}, "--map-means needs --map-ratios"},
      {"ratios_without_means", {"--map-ratios", "2", "--target-power", "80"}, "--map-ratios needs --map-means"},
      {"maps_without_target", {"--map-means", "0.3", "--map-ratios", "2"}, "need --target-power"},
      {"ratio_of_one", {"--map-means", "0.3", "--map-ratios", "1.5,1", "--target-power", "80"},
       "--map-ratios takes numbers above 1 written with \".\", not '1'"},
      {"ratio_a_hair_below_one", {"--map-means", "0.3", "--map-ratios", "0.99999999999999999999", "--target-power", "80"},
       "not '0.99999999999999999999'"},
      {"mean_with_comma_as_point", {"--map-means", "0;74", "--map-ratios", "2", "--target-power", "80"},
       "--map-means takes numbers written with \".\", not '0;74'"},
      {"mean_negative", {"--map-means", "-1", "--map-ratios", "2", "--target-power", "80"}, "not '-1'"},
      {"mean_exponent", {"--map-means", "1e3", "--map-ratios", "2", "--target-power", "80"}, "not '1e3'"},
      {"mean_empty", {"--map-means", "0.3,,1", "--map-ratios", "2", "--target-power", "80"}, "not ''"},
      {"too_many_means", {"--map-means", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21", "--map-ratios", "2",
                          "--target-power", "80"},
       "--map-means takes 1 to 20 numbers, not 21"},
      {"too_many_ratios", {"--map-means", "1", "--map-ratios", "2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22",
                           "--target-power", "80"},
       "--map-ratios takes 1 to 20 numbers, not 21"},
      {"hauls_per_day_zero", {"--hauls-per-day", "0.000", "--target-power", "80"},
       "--hauls-per-day takes a number above 0 written with \".\", not '0.000'"},
      {"hauls_per_day_comma", {"--hauls-per-day", "1,4", "--target-power", "80"}, "not '1,4'"},
      {"hauls_per_day_negative", {"--hauls-per-day", "-2", "--target-power", "80"}, "not '-2'"},
      {"hauls_per_day_without_target", {"--hauls-per-day", "2"}, "--hauls-per-day needs --target-power"},
      {"cost_without_hauls_per_day", {"--cost-per-day", "100", "--target-power", "80"},
       "--cost-per-day needs --hauls-per-day"},
      {"cost_negative", {"--cost-per-day", "-100", "--hauls-per-day", "2", "--target-power", "80"},
       "--cost-per-day takes a number of 0 or more written with \".\", not '-100'"},
      {"cost_with_currency", {"--cost-per-day", "100 EUR", "--hauls-per-day", "2", "--target-power", "80"},
       "not '100 EUR'"},
      {"table_map_unasked", {"--table", "map", "--format", "csv", "--curve", "20:40:20"},
       "--table map needs --map-effects"},
      {"table_rate_map_unasked", {"--table", "rate_map", "--format", "csv", "--target-power", "80"},
       "--table rate_map needs --map-means"},
      {"table_unknown", {"--table", "ratemap", "--format", "csv"},
       "--table takes cells, target, curve, uncertainty, map or rate_map, not 'ratemap'"},
  };
  // sizes_too_many: 4:2004:2 gives (2004 - 4) / 2 + 1 = 1001 sizes, one over the limit.
  for (const auto& c : cases) {
    const auto parsed = ParseBatchArguments(ArgumentsOf(c.arguments));
    const auto* refusal = std::get_if<UsageError>(&parsed);
    // ASSERT stops at the first case that parses, naming it, before the message is read.
    ASSERT_NE(refusal, nullptr) << c.name;
    EXPECT_NE(refusal->message.find(c.reason), std::string::npos) << c.name << ": " << refusal->message;
  }
  // Through the program's entry point, a refusal ends with ExitUsage and writes nothing to the
  // output.
  const BatchOutcome refused = Invoke({"--map-effects", "10:90:10"});
  EXPECT_EQ(refused.exitStatus, ExitUsage);
  EXPECT_EQ(refused.output, "");
}

// Each value sits at the edge of what the refusals above allow.
TEST(MapOptions, AcceptedValues) {
  const auto parsed = ParseBatchArguments(ArgumentsOf(
      {"--map-effects", "10:95:10", "--curve", "4:2002:2", "--map-means", ".5,0.74,30.", "--map-ratios",
       "1.0000000000000000000001,2.6", "--target-power", "80", "--hauls-per-day", "1.4", "--cost-per-day", "0"}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  ASSERT_NE(options, nullptr) << std::get<UsageError>(parsed).message;
  // 10:95:10 stops at 90, the last step not beyond 95.
  EXPECT_EQ(*options->mapPercents, (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  // ".5" and "30." are accepted, and the texts are stored as typed rather than as numbers.
  EXPECT_EQ(*options->mapMeans, (std::vector<std::string>{".5", "0.74", "30."})) << "kept as written";
  // 1.0000000000000000000001 is accepted even though it rounds to 1.0 as a double, while "1" and
  // 0.99999999999999999999 are refused above.
  EXPECT_EQ(options->mapRatios->size(), 2u);
  EXPECT_EQ(PlainText(*options->haulsPerDay), "1.4");
  // A cost per day of 0 is allowed ("0 or more").
  EXPECT_TRUE(options->costPerDay->IsZero());

  // 4:2002:2 is (2002 - 4) / 2 + 1 = 1000 sizes, the most allowed. The limit bounds the sizes
  // alone, not sizes times reductions.
  const auto widest = ParseBatchArguments(ArgumentsOf({"--map-effects", "1:99:1", "--curve", "4:2002:2"}));
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(widest)) << "99 reductions x 1,000 sizes";
  EXPECT_EQ(std::get<BatchOptions>(widest).mapPercents->size(), 99u);
}

// Done when: the map's points are the curve's, with the least detectable
// reduction per size.
TEST(MapJson, PointsAreTheCurvesWithTheLeastDetectableReductionPerSize) {
  constexpr int Trials = 200;
  // 20:1000:20 gives (1000 - 20) / 20 + 1 = 50 sizes, the count asserted below.
  const BatchOutcome outcome = Invoke({"--map-effects", "10:90:10", "--curve", "20:1000:20", "--target-power", "80",
                                       "--precision-trials", std::to_string(Trials), "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const QJsonObject json = JsonOf(outcome.output);
  const QJsonObject map = json["map"].toObject();
  const QJsonArray curve = json["curve"].toObject()["points"].toArray();
  EXPECT_EQ(map["trials"].toInt(), Trials);
  EXPECT_EQ(map["effects"].toArray(), (QJsonArray{10, 20, 30, 40, 50, 60, 70, 80, 90}));
  const QJsonArray hauls = map["hauls"].toArray(), power = map["power"].toArray(), low = map["low"].toArray(),
                   high = map["high"].toArray(), detectable = map["detectable"].toArray();
  ASSERT_EQ(hauls.size(), 50);
  ASSERT_EQ(curve.size(), 50);
  ASSERT_EQ(power.size(), 50);
  ASSERT_EQ(low.size(), 50);
  ASSERT_EQ(high.size(), 50);
  ASSERT_EQ(detectable.size(), 50);
  int sizesDetectingSomething = 0, sizesDetectingNothing = 0;
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject point = curve[i].toObject();
    EXPECT_EQ(hauls[i].toInt(), 20 + 20 * i);
    EXPECT_EQ(point["hauls"], hauls[i]);
    // The curve's four reductions are 30, 50, 70 and 90 %: the map's 3rd,
    // 5th, 7th and 9th columns.
    for (int r = 0; r < 4; ++r) {
      // Column 2 + 2r picks map columns 2, 4, 6 and 8, which are 30, 50, 70 and 90 %; these must
      // equal the curve's values exactly.
      EXPECT_EQ(power[i].toArray()[2 + 2 * r], point["power"].toArray()[r]);
      EXPECT_EQ(low[i].toArray()[2 + 2 * r], point["low"].toArray()[r]);
      EXPECT_EQ(high[i].toArray()[2 + 2 * r], point["high"].toArray()[r]);
    }
    // Every point is a cell: k of T successes, its Wilson interval.
    std::optional<int> least;
    for (int j = 0; j < 9; ++j) {
      const double percent = power[i].toArray()[j].toDouble();
      // The percentage is turned back into a whole success count, and the next line checks it is
      // exactly 100k/T. For example, 81.5 % of 200 trials is k = 163.
      const int successes = static_cast<int>(std::lround(percent * Trials / 100));
      EXPECT_EQ(percent, 100.0 * successes / Trials);
      EXPECT_EQ(low[i].toArray()[j].toDouble(), WilsonInterval(successes, Trials)->low);
      EXPECT_EQ(high[i].toArray()[j].toDouble(), WilsonInterval(successes, Trials)->high);
      // The first column reaching the target sets least. The check 100k >= 80T is done in
      // integers, and column j is a reduction of 10(j + 1) %.
      if (!least && 100 * successes >= 80 * Trials) least = 10 * (j + 1);
    }
    if (least) {
      EXPECT_EQ(detectable[i].toInt(), *least);
      ++sizesDetectingSomething;
    } else {
      // A size where no reduction reaches 80 % has null, not a missing member.
      EXPECT_TRUE(detectable[i].isNull());
      ++sizesDetectingNothing;
    }
  }
  // The size range is wide enough that both kinds of size occur, so both branches above are
  // exercised.
  EXPECT_GT(sizesDetectingSomething, 0);
  EXPECT_GT(sizesDetectingNothing, 0);

  // Without a target there is nothing to detect.
  const QJsonObject untargeted = JsonOf(Invoke({"--map-effects", "30:30:1", "--curve", "20:60:20", "--precision-trials",
                                                std::to_string(Trials), "--format", "json"})
                                            .output)["map"]
                                     .toObject();
  EXPECT_FALSE(untargeted.contains("detectable"));
  EXPECT_EQ(untargeted["effects"].toArray(), QJsonArray{30});
  // Row 2 is 60 hauls in both runs. The 30 % cell matches column 2 of the targeted map, so a cell
  // depends neither on the target nor on the other columns.
  EXPECT_EQ(untargeted["power"].toArray()[2].toArray()[0], power[2].toArray()[2]);

  // Sizes of its own beside the window's curve: the same points as at the
  // sizes of a listed curve.
  const QJsonObject ownSizes =
      JsonOf(Invoke({"--map-effects", "10:90:10", "--curve", "auto", "--map-sizes", "20:1000:20", "--target-power", "80",
                     "--precision-trials", std::to_string(Trials), "--format", "json"})
                 .output);
  EXPECT_EQ(ownSizes["map"].toObject(), map);
  // The curve itself follows auto, so its point count differs from 50.
  EXPECT_NE(ownSizes["curve"].toObject()["points"].toArray().size(), 50) << "the curve is the window's";
}

// Done when: 3 means x 3 ratios x 4 reductions, one line each.
TEST(RateMapCsv, EachRowIsTheTargetOnTheDataSetFromItsMeanAndVariance) {
  // 3 means × 3 ratios × 4 reductions gives 36 rows plus the heading, which is the 37 asserted
  // next.
  const std::vector<std::string> lines =
      LinesOf(Invoke({"--mean", "0.74", "--var", "1.9", "--map-means", "0.3,0.74,1.5", "--map-ratios", "1.5,2.6,5",
                      "--target-power", "80", "--precision-trials", "300", "--format", "csv", "--table", "rate_map"})
                  .output);
  ASSERT_EQ(lines.size(), 37u);
  EXPECT_EQ(lines[0], "mean,ratio,built_mean,built_variance,effect,hauls,hauls_low,hauls_high,error");
  const char* means[] = {"0.3", "0.74", "1.5"};
  const char* ratios[] = {"1.5", "2.6", "5"};
  // Each mean x ratio as a user would type it into the Var box.
  const char* variances[3][3] = {{"0.45", "0.78", "1.5"}, {"1.11", "1.924", "3.7"}, {"2.25", "3.9", "7.5"}};
  const char* effects[] = {"30", "50", "70", "90"};
  for (int m = 0; m < 3; ++m) {
    for (int r = 0; r < 3; ++r) {
      // The same data set as "Run from Mean & Var" with those two boxes
      // gives the same answers.
      const QJsonArray results =
          JsonOf(Invoke({"--mean", means[m], "--var", variances[m][r], "--target-power", "80", "--precision-trials", "300",
                         "--format", "json"})
                     .output)["target_power"]
              .toObject()["results"]
              .toArray();
      ASSERT_EQ(results.size(), 4);
      for (int e = 0; e < 4; ++e) {
        const std::vector<std::string> fields = FieldsOf(lines[1 + 12 * m + 4 * r + e]);
        SCOPED_TRACE(lines[1 + 12 * m + 4 * r + e]);
        ASSERT_EQ(fields.size(), 9u);
        EXPECT_EQ(fields[0], means[m]);
        EXPECT_EQ(fields[1], ratios[r]);
        EXPECT_EQ(fields[4], effects[e]);
        const QJsonObject answer = results[e].toObject();
        // A null size in the JSON answer corresponds to an empty CSV field.
        const auto sizeText = [&answer](const char* name) {
          return answer[name].isNull() ? std::string() : std::to_string(answer[name].toInt());
        };
        EXPECT_EQ(fields[5], sizeText("hauls"));
        EXPECT_EQ(fields[6], sizeText("hauls_low"));
        EXPECT_EQ(fields[7], sizeText("hauls_high"));
        // No row here has an error, so the last field is always empty.
        EXPECT_EQ(fields[8], "");
      }
    }
  }
}

TEST(RateMapJson, RowsShowTheDataSetTheyReallyBuilt) {
  // ".5" and "0.5" are listed as two separate means, to show they build the same rows.
  const BatchOutcome outcome =
      Invoke({"--map-means", "0.5,.5", "--map-ratios", "10", "--target-power", "80", "--precision-trials", "100",
              "--max-hauls", "100", "--format", "json"});
  const QJsonArray rows = JsonOf(outcome.output)["rate_map"].toArray();
  ASSERT_EQ(rows.size(), 2);
  for (const QJsonValue& value : rows) {
    const QJsonObject row = value.toObject();
    EXPECT_EQ(row["mean"].toDouble(), 0.5);
    // JSON gives mean and ratio as numbers, while the CSV above kept the text as typed.
    EXPECT_EQ(row["ratio"].toDouble(), 10);
    // A mean of 0.5 and a variance of 5 keep only part of the variance.
    EXPECT_NEAR(row["built_mean"].toDouble(), 0.39, 0.005);
    EXPECT_NEAR(row["built_variance"].toDouble(), 2.14, 0.005);
    const QJsonArray results = row["results"].toArray();
    ASSERT_EQ(results.size(), 4);
    // QJsonObject::keys() is sorted, so this checks the set of members, not their written order.
    EXPECT_EQ(results[0].toObject().keys(), (QStringList{"effect", "error", "hauls", "hauls_high", "hauls_low"}));
    // With --max-hauls 100 the 30 % reduction is not reached, yet error stays null: not reaching
    // it is not an error.
    EXPECT_TRUE(results[0].toObject()["hauls"].isNull()) << "not reached by 100 hauls";
    EXPECT_TRUE(results[0].toObject()["error"].isNull());
  }
  EXPECT_EQ(rows[0], rows[1]) << "\".5\" is 0.5";
}

// Hand-worked on the default data (46 animals in 62 hauls, the stored mean
// the float nearest 0.7419355): 802, 264, 112 and 44 hauls at 1.1 a day
// take 730, 240, 102 and 40 days; 264 and 44 are whole multiples of 1.1,
// which the decimal counts exactly.
TEST(FieldUnits, HandWorkedOnTheDefaultData) {
  const std::vector<std::string> lines =
      LinesOf(Invoke({"--target-power", "80", "--hauls-per-day", "1.1", "--cost-per-day", "1250.50", "--format", "csv",
                      "--table", "target"})
                  .output);
  // A heading plus one line per reduction (30, 50, 70 and 90 %).
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "effect,reached,hauls,hauls_low,hauls_high,power,power_low,power_high,days,cost,animals_control,"
                      "animals_modified");
  // Cost is days × 1250.50, e.g. 730 × 1250.50 = 912865 and 102 × 1250.50 = 127551. Control
  // animals are half the hauls times the stored mean, e.g. 401 × 0.7419355 ≈ 297.516. The modified
  // figure is that times one minus the reduction, e.g. 297.516 × 0.7 ≈ 208.26.
  const struct {
    const char* days;
    const char* cost;
    double control, modified;
  } expected[] = {
      {"730", "912865", 297.5161321163177490234375, 208.26128893475375036},
      {"240", "300120", 97.935484886169433594, 48.967742443084716797},
      {"102", "127551", 41.548387527465820312, 12.464516753535122},
      {"40", "50020", 16.322580814361572266, 1.6322584705968097},
  };
  const char* hauls[] = {"802", "264", "112", "44"};
  for (int e = 0; e < 4; ++e) {
    const std::vector<std::string> fields = FieldsOf(lines[1 + e]);
    ASSERT_EQ(fields.size(), 12u) << lines[1 + e];
    EXPECT_EQ(fields[2], hauls[e]);
    EXPECT_EQ(fields[8], expected[e].days) << hauls[e];
    EXPECT_EQ(fields[9], expected[e].cost) << hauls[e];
    // The figures pass through CSV text and std::stod, so they are compared to within a few ULPs
    // rather than exactly.
    EXPECT_DOUBLE_EQ(std::stod(fields[10]), expected[e].control) << hauls[e];
    EXPECT_DOUBLE_EQ(std::stod(fields[11]), expected[e].modified) << hauls[e];
  }

  // JSON: the same figures after power_high; the cost null without a cost
  // per day, and an answer not reached has none.
  const QJsonArray results = JsonOf(Invoke({"--target-power", "80", "--hauls-per-day", "1.1", "--max-hauls", "300",
                                            "--format", "json"})
                                        .output)["target_power"]
                                 .toObject()["results"]
                                 .toArray();
  ASSERT_EQ(results.size(), 4);
  const QJsonObject notReached = results[0].toObject(), reached = results[3].toObject();
  for (const char* member : {"days", "cost", "animals_control", "animals_modified"}) {
    EXPECT_TRUE(notReached[member].isNull()) << member;
  }
  EXPECT_EQ(reached["days"].toInt(), 40);
  EXPECT_TRUE(reached["cost"].isNull());
  EXPECT_DOUBLE_EQ(reached["animals_control"].toDouble(), expected[3].control);

  // Days beyond 2^63 - 1 cannot be counted: the answer has no field units
  // and the overflow is reported.
  const BatchOutcome tooSlow = Invoke({"--target-power", "80", "--hauls-per-day", "0.00000000000000000001",
                                       "--max-hauls", "300", "--format", "json"});
  // The overflow is reported with ExitErrorsReported, and the haul count of that answer is still
  // given.
  EXPECT_EQ(tooSlow.exitStatus, ExitErrorsReported);
  const QJsonObject json = JsonOf(tooSlow.output);
  EXPECT_EQ(json["errors"].toArray().first().toString(), "Integer overflow.");
  const QJsonObject uncounted = json["target_power"].toObject()["results"].toArray()[3].toObject();
  EXPECT_EQ(uncounted["hauls"].toInt(), 44);
  EXPECT_TRUE(uncounted["days"].isNull());
  EXPECT_TRUE(uncounted["animals_control"].isNull());
}

TEST(FieldUnits, WithoutHaulsPerDayTheOutputIsAsItWas) {
  // Without --hauls-per-day, neither JSON nor text mentions days or animals; adding it brings them
  // in.
  for (const char* format : {"json", "text"}) {
    const std::string plain = Invoke({"--target-power", "80", "--max-hauls", "300", "--format", format}).output;
    EXPECT_EQ(plain.find("days"), std::string::npos) << format;
    EXPECT_EQ(plain.find("animals_control"), std::string::npos) << format;
    EXPECT_NE(Invoke({"--target-power", "80", "--max-hauls", "300", "--hauls-per-day", "3", "--format", format})
                  .output.find("animals_control"),
              std::string::npos)
        << format;
  }
}

// The members after "errors", byte for byte, on a report built by hand.
TEST(MapJson, MembersLaidOutByteForByte) {
  // The report is built by hand so the JSON writer is checked without a run; the three asked flags
  // make all three members written.
  PowerOutputs report;
  report.targetAsked = report.mapAsked = report.rateMapAsked = true;
  TargetAnswer reached;
  reached.reached = true;
  reached.hauls = 42;
  reached.haulsLow = 40;
  reached.haulsHigh = 50;
  // In the expected text this estimate shows as power 81, with bounds 72.22… and 87.49…
  reached.estimate = EstimateOf(42, 81, 100);
  // Target 80, 100 trials, at most 200 hauls, and reductions 0.3 and 0.5, printed as the percents
  // 30 and 50.
  report.target = TargetReport{80, 100, 200, {0.3f, 0.5f}, {reached, TargetAnswer{}}};
  report.fieldRates = FieldRates{PlainDecimalDigits("1.4").value(), PlainDecimalDigits("2.5").value()};
  // Only the first answer has field units; for the second, nullopt, the expected text shows nulls.
  report.fieldUnits = {TargetFieldUnits{30, PlainDecimalDigits("75").value(), 15.5, 10.85}, std::nullopt};
  // The cell at 40 hauls and 10 % has no estimate, only an error text. It prints as null in power,
  // low and high, and its error text does not appear anywhere in the map member.
  report.map = PowerMap{100,
                        {10, 50},
                        {0.1f, 0.5f},
                        {CurvePoint{20, {{EstimateOf(20, 5, 100), ""}, {EstimateOf(20, 81, 100), ""}}},
                         CurvePoint{40, {{{}, "Integer overflow"}, {EstimateOf(40, 100, 100), ""}}}},
                        {50, std::nullopt}};
  RateMapRow row;
  // The mean text ".5" is written as the number 0.5.
  row.mean = ".5";
  row.ratio = "10";
  row.builtMean = 0.375f;
  row.builtVariance = 2.25f;
  row.warning = "a warning";
  row.results = {reached, TargetAnswer{}};
  // The second rate-map result carries an error string, which is written there while the target's
  // own second answer shows none.
  row.results[1].error = "Integer overflow";
  report.rateMap = RateMap{100, 80.0, 200, {0.3f, 0.5f}, {row}};

  io::JsonWriter json;
  json.BeginObject(io::Spread::Lines);
  io::WritePowerMembers(json, report);
  json.EndObject();
  EXPECT_EQ(json.Take(),
            "{\n"
            "  \"cells\": [],\n"
            "  \"target_power\": {\"target\": 80, \"trials\": 100, \"max_hauls\": 200, \"results\": [{\"effect\": 30, "
            "\"reached\": true, \"hauls\": 42, \"hauls_low\": 40, \"hauls_high\": 50, \"power\": 81, "
            "\"power_low\": 72.22115454423077, \"power_high\": 87.48524853209148, \"days\": 30, \"cost\": 75, "
            "\"animals_control\": 15.5, \"animals_modified\": 10.85},\n"
            "    {\"effect\": 50, \"reached\": false, \"hauls\": null, \"hauls_low\": null, \"hauls_high\": null, "
            "\"power\": null, \"power_low\": null, \"power_high\": null, \"days\": null, \"cost\": null, "
            "\"animals_control\": null, \"animals_modified\": null}]},\n"
            "  \"map\": {\n"
            "    \"trials\": 100,\n"
            "    \"effects\": [10, 50],\n"
            "    \"hauls\": [20, 40],\n"
            "    \"power\": [[5, 81],\n"
            "      [null, 100]],\n"
            "    \"low\": [[2.154367901799217, 72.22115454423077],\n"
            "      [null, 96.30065012310038]],\n"
            "    \"high\": [[11.17504698741045, 87.48524853209148],\n"
            "      [null, 100]],\n"
            "    \"detectable\": [50, null]\n"
            "  },\n"
            "  \"rate_map\": [{\"mean\": 0.5, \"ratio\": 10, \"built_mean\": 0.375, \"built_variance\": 2.25, "
            "\"results\": [{\"effect\": 30, \"hauls\": 42, \"hauls_low\": 40, \"hauls_high\": 50, \"error\": null}, "
            "{\"effect\": 50, \"hauls\": null, \"hauls_low\": null, \"hauls_high\": null, "
            "\"error\": \"Integer overflow\"}], \"warning\": \"a warning\"}]\n"
            "}");

  // The asked flags stay true while the results are emptied, so each member is written as null, as
  // after a failed last run; "cells" is still an empty array.
  report.target.reset();
  report.map.reset();
  report.rateMap.reset();
  io::JsonWriter failed;
  failed.BeginObject(io::Spread::Lines);
  io::WritePowerMembers(failed, report);
  failed.EndObject();
  EXPECT_EQ(failed.Take(), "{\n  \"cells\": [],\n  \"target_power\": null,\n  \"map\": null,\n  \"rate_map\": null\n}")
      << "after a last run that failed";
}

TEST(MapCsv, LongFormOneLinePerSizeAndReduction) {
  // 25:75:25 and 20:60:20 give 3 reductions × 3 sizes = 9 rows plus the heading, ordered by size
  // and then by reduction.
  const std::vector<std::string> lines = LinesOf(Invoke({"--map-effects", "25:75:25", "--curve", "20:60:20",
                                                          "--precision-trials", "100", "--format", "csv", "--table",
                                                          "map"})
                                                     .output);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "hauls,effect,power,low,high");
  const char* keys[] = {"20,25,", "20,50,", "20,75,", "40,25,", "40,50,", "40,75,", "60,25,", "60,50,", "60,75,"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(lines[1 + i].starts_with(keys[i])) << lines[1 + i];
    EXPECT_EQ(FieldsOf(lines[1 + i]).size(), 5u) << lines[1 + i];
  }
  // After a last run that failed: the heading alone, and the error.
  const BatchOutcome failed = Invoke({"--counts", "", "--map-effects", "25:75:25", "--curve", "20:60:20", "--format",
                                      "csv", "--table", "map"});
  EXPECT_EQ(failed.output, "hauls,effect,power,low,high\n");
  EXPECT_EQ(failed.exitStatus, ExitErrorsReported);
}

TEST(MapText, TablesAfterTheOthers) {
  // 30:50:20 gives the reductions 30 and 50, which become the power30 and power50 columns in the
  // text map.
  const BatchOutcome outcome =
      Invoke({"--map-effects", "30:50:20", "--curve", "40:60:20", "--target-power", "80", "--precision-trials", "100",
              "--max-hauls", "100", "--map-means", "0.5", "--map-ratios", "10"});
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const std::string& text = outcome.output;
  const std::size_t curve = text.find("\nPower curve, 100 trials per size:\n");
  const std::size_t map = text.find("\nPower by reduction and trial size, 100 trials per size, power in %:\n"
                                    "hauls  power30  power50  detectable\n"
                                    "   40");
  // At mean 0.5 and ratio 10 with --max-hauls 100, the 30 % reduction is not reached, so the sizes
  // and the error print as "-".
  const std::size_t rateMap = text.find("\nTrial sizes by mean and ratio of variance to mean, 100 trials per size; "
                                        "built_mean and built_variance are the data set's own:\n"
                                        "mean  ratio  built_mean  built_variance  effect  hauls  hauls_low  hauls_high  "
                                        "error\n"
                                        " 0.5     10        0.39            2.14      30      -          -           -"
                                        "      -\n");
  ASSERT_NE(curve, std::string::npos) << text;
  ASSERT_NE(map, std::string::npos) << text;
  ASSERT_NE(rateMap, std::string::npos) << text;
  // The three tables must appear in the order curve, map, rate map.
  EXPECT_LT(curve, map);
  EXPECT_LT(map, rateMap);
}

}  // namespace
}  // namespace quorvel::batch
