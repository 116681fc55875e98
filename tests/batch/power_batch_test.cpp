// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch beside the window: the cells' precision, the target power
// and the curve in every output form, and the usage errors of their options.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "batch/program_arguments.h"
#include "batch_invocation.h"
#include "io/power_forms.h"
#include "io/real_texts.h"
#include "model/headless_program.h"
#include "model/power_engine.h"
#include "model/power_study.h"
#include "model/power_interval.h"
#include "stats/number_texts.h"

namespace quorvel::batch {
namespace {

using io::EffectPercentText;
using io::RealText;
using test::ArgumentsOf;

// Runs the whole batch program, with an empty braced value as its second argument, on a list of
// plain strings that ArgumentsOf turns into program arguments. The tests below read the outcome's
// output, exitStatus and usageError.
BatchOutcome RunBatch(const std::vector<std::string>& arguments) { return RunBatchProgram(ArgumentsOf(arguments), {}); }

// Parses the outcome's output as one JSON document. A parse failure is recorded as a non-fatal
// expectation, with the parser's message and the whole output, and the test goes on with
// document.object(), which Qt leaves empty when the text is not a JSON object.
QJsonObject Json(const BatchOutcome& outcome) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(outcome.output), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << outcome.output;
  return document.object();
}

// Splits at each '\n' and keeps no empty piece after a final newline, so "a\n\nb\n" gives "a", "",
// "b" and an empty text gives no lines. The CSV and text tests count table rows this way.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// One command line that parsing must refuse. name labels the failure message, and reason only has
// to appear somewhere in the usage error's message, not be the whole of it.
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* reason;
};

// The first case of each option checks the opening of its message; the cases after it check only
// the quoted "not '…'" part that echoes the text as written. The cases show that targets are
// compared on their written digits, that curve sizes start at 4 and step evenly, and that options
// depending on --target-power or --curve are refused alone.
TEST(PowerOptions, RefusedTextsAndCombinations) {
  const RefusedCase cases[] = {
      {"target_zero", {"--target-power", "0"}, "--target-power takes a percentage above 0 and below 100"},
      {"target_hundred", {"--target-power", "100"}, "not '100'"},
      {"target_a_hair_above_hundred", {"--target-power", "100.0000000000000000001"}, "not '100.0000000000000000001'"},
      {"target_zero_written_long", {"--target-power", "0.000000"}, "not '0.000000'"},
      {"target_negative", {"--target-power", "-5"}, "not '-5'"},
      {"target_comma", {"--target-power", "80,5"}, "not '80,5'"},
      {"target_exponent", {"--target-power", "8e1"}, "not '8e1'"},
      {"target_two_points", {"--target-power", "8.0.1"}, "not '8.0.1'"},
      {"target_point_alone", {"--target-power", "."}, "not '.'"},
      {"target_empty", {"--target-power", ""}, "not ''"},
      {"curve_odd_from", {"--curve", "5:10:2"}, "--curve takes FROM:TO:STEP"},
      {"curve_from_below_four", {"--curve", "2:10:2"}, "not '2:10:2'"},
      {"curve_odd_step", {"--curve", "4:10:3"}, "not '4:10:3'"},
      {"curve_step_zero", {"--curve", "4:10:0"}, "not '4:10:0'"},
      {"curve_to_below_from", {"--curve", "10:8:2"}, "not '10:8:2'"},
      {"curve_two_parts", {"--curve", "4:10"}, "not '4:10'"},
      {"curve_four_parts", {"--curve", "4:10:2:2"}, "not '4:10:2:2'"},
      {"curve_signed", {"--curve", "+4:10:2"}, "not '+4:10:2'"},
      {"curve_too_many_sizes", {"--curve", "4:2004:2"}, "gives 1001 sizes; at most 1000"},
      {"curve_auto_below_four", {"--curve", "auto:2"}, "--curve auto:LARGEST takes a largest size from 4 to 92680, not 'auto:2'"},
      {"curve_auto_beyond", {"--curve", "auto:92681"}, "not 'auto:92681'"},
      {"curve_auto_empty", {"--curve", "auto:"}, "not 'auto:'"},
      {"curve_auto_joined", {"--curve", "automatic"}, "not 'automatic'"},
      {"curve_auto_in_capitals", {"--curve", "AUTO"}, "--curve takes FROM:TO:STEP"},
      {"trials_zero", {"--target-power", "80", "--precision-trials", "0"}, "--precision-trials takes a whole number from 1 to 10000000"},
      {"trials_beyond", {"--curve", "4:8:2", "--precision-trials", "10000001"}, "not '10000001'"},
      {"trials_alone", {"--precision-trials", "500"}, "--precision-trials needs --target-power or --curve"},
      {"max_hauls_three", {"--target-power", "80", "--max-hauls", "3"}, "--max-hauls takes a whole number from 4 to 92680"},
      {"max_hauls_beyond", {"--target-power", "80", "--max-hauls", "92681"}, "not '92681'"},
      {"max_hauls_alone", {"--max-hauls", "500"}, "--max-hauls needs --target-power or --curve"},
      {"table_unknown", {"--table", "grid", "--format", "csv"}, "--table takes cells, target, curve, uncertainty, map or rate_map, not 'grid'"},
      {"table_target_unasked", {"--table", "target", "--format", "csv"}, "--table target needs --target-power"},
      {"table_curve_unasked", {"--table", "curve", "--format", "csv", "--target-power", "80"}, "--table curve needs --curve"},
      {"table_without_csv", {"--table", "cells"}, "--table needs --format csv"},
      {"target_twice", {"--target-power", "80", "--target-power=90"}, "--target-power is given more than once"},
  };
  // ASSERT_NE ends the test at the first case that parses into options, since its refusal pointer
  // cannot be read.
  for (const RefusedCase& c : cases) {
    const auto parsed = ParseBatchArguments(ArgumentsOf(c.arguments));
    const auto* refusal = std::get_if<UsageError>(&parsed);
    ASSERT_NE(refusal, nullptr) << c.name;
    EXPECT_NE(refusal->message.find(c.reason), std::string::npos) << c.name << ": " << refusal->message;
  }
  // Through the full program a refused option ends with ExitUsage, and the output stays empty.
  const BatchOutcome refused = RunBatch({"--precision-trials", "500"});
  EXPECT_EQ(refused.exitStatus, ExitUsage);
  EXPECT_EQ(refused.output, "");
}

// Every option is given at once, in both the separate-value and the '=' form, together with the
// largest trial count the range allows.
TEST(PowerOptions, AcceptedValues) {
  const auto parsed = ParseBatchArguments(ArgumentsOf({"--target-power", "80.5", "--curve=4:10:2", "--max-hauls", "7",
                                                      "--precision-trials", "10000000", "--table", "curve",
                                                      "--format", "csv"}));
  const auto* options = std::get_if<BatchOptions>(&parsed);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(*options->targetPower, 80.5);
  // FROM:TO:STEP is expanded into its listed sizes: 4, then adding 2 until 10 gives 4, 6, 8, 10.
  EXPECT_EQ(*options->curve, CurveRequest(ListedCurve{{4, 6, 8, 10}}));
  EXPECT_EQ(*options->maxHauls, 6) << "an odd largest size is taken down by one";
  EXPECT_EQ(*options->precisionTrials, 10000000);
  EXPECT_EQ(*options->table, CsvTable::Curve);
  // Each target here lies strictly between 0 and 100 as written, including ".5" and "5.".
  // "99.9999999999999999999" is accepted even though a double rounds it to 100, which matches the
  // refusal of "100.0000000000000000001" in the test above.
  for (const char* target : {"0.001", "99.999", ".5", "5.", "99.9999999999999999999", "0.0000000000000000000001"}) {
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(ParseBatchArguments(ArgumentsOf({"--target-power", target}))))
        << target;
  }
  // This is the bound of the size count: (2002 - 4) / 2 + 1 = 1000 sizes is accepted, while
  // 4:2004:2 gives 1001 and is refused.
  EXPECT_TRUE(std::holds_alternative<BatchOptions>(ParseBatchArguments(ArgumentsOf({"--curve", "4:2002:2"}))));
  // The window's curves: to a little past the answers, or to a largest size.
  const std::pair<const char*, std::int32_t> automatic[] = {{"auto", 0}, {"auto:4", 4}, {"auto:601", 601},
                                                            {"auto:92680", 92680}};
  for (const auto& [text, largest] : automatic) {
    const auto parsedAuto = ParseBatchArguments(ArgumentsOf({"--curve", text}));
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsedAuto)) << text;
    EXPECT_EQ(*std::get<BatchOptions>(parsedAuto).curve, CurveRequest(AutomaticCurve{largest})) << text;
  }
}

// EffectPercentText writes a fraction as its percentage with the fewest digits and no exponent,
// e.g. 0.125 as "12.5" and 1e-6 as "0.0001". RealText keeps all 17 digits of 0.1 + 0.2 because no
// shorter text reads back as the same double.
TEST(PowerNumbers, ShortestTextsAndReductionsInPercent) {
  const std::pair<float, const char*> effects[] = {{0.3f, "30"},   {0.5f, "50"},     {0.125f, "12.5"},
                                                   {1.0f, "100"},  {0.995f, "99.5"}, {-0.2f, "-20"},
                                                   {0.0f, "0"},    {0.001f, "0.1"},  {1e-6f, "0.0001"}};
  for (auto [effect, text] : effects) EXPECT_EQ(EffectPercentText(effect), text) << effect;
  EXPECT_EQ(RealText(17.0), "17");
  EXPECT_EQ(RealText(80.615), "80.615");
  EXPECT_EQ(RealText(0.1 + 0.2), "0.30000000000000004");
}

// Asking for a target leaves the grid as a plain run computes it. A curve that was not asked for
// is absent from the output rather than null.
TEST(PowerJson, TargetOnTheDefaultDataLeavesTheGridAsItIs) {
  const BatchOutcome plain = RunBatch({"--format", "json"});
  const BatchOutcome outcome = RunBatch({"--target-power", "80", "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const QJsonObject json = Json(outcome);
  EXPECT_EQ(json["grid"], Json(plain)["grid"]);
  EXPECT_FALSE(json.contains("curve"));

  const QJsonObject target = json["target_power"].toObject();
  EXPECT_EQ(target["target"].toDouble(), 80);
  // With no --precision-trials or --max-hauls given, both come out as 20000.
  EXPECT_EQ(target["trials"].toInt(), 20000);
  EXPECT_EQ(target["max_hauls"].toInt(), 20000);
  // Each row is effect, hauls, hauls_low, hauls_high. For example, a 30 % effect reaches 80 % at
  // 802 hauls, with a range of 798 to 810.
  const int answers[4][4] = {{30, 802, 798, 810}, {50, 264, 260, 264}, {70, 112, 110, 114}, {90, 44, 44, 46}};
  const QJsonArray results = target["results"].toArray();
  ASSERT_EQ(results.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const QJsonObject result = results[i].toObject();
    EXPECT_EQ(result["effect"].toInt(), answers[i][0]);
    EXPECT_TRUE(result["reached"].toBool());
    EXPECT_EQ(result["hauls"].toInt(), answers[i][1]);
    EXPECT_EQ(result["hauls_low"].toInt(), answers[i][2]);
    EXPECT_EQ(result["hauls_high"].toInt(), answers[i][3]);
    // The power at the answer meets the target, and its interval lies strictly on both sides of
    // it.
    EXPECT_GE(result["power"].toDouble(), 80);
    EXPECT_LT(result["power_low"].toDouble(), result["power"].toDouble());
    EXPECT_GT(result["power_high"].toDouble(), result["power"].toDouble());
    EXPECT_FALSE(result.contains("error"));
  }
}

// A target written with more digits than a double holds is compared on
// them: one of two trials is 50 %, which misses 50.000000000000000001.
TEST(PowerJson, TargetsKeepEveryDigitWritten) {
  // cases pairs a written target with the hauls every result must give and the text the JSON must
  // carry. With two trials the power can only be 0, 50 or 100, so 50 is met at 8 hauls while one
  // more written digit needs both trials, at 24. "050.0" is echoed as 50.
  const struct {
    const char* target;
    int hauls;
    const char* written;
  } cases[] = {
      {"50", 8, "\"target\": 50,"},
      {"50.000000000000000001", 24, "\"target\": 50.000000000000000001,"},
      {"050.0", 8, "\"target\": 50,"},
  };
  for (const auto& c : cases) {
    // All four effects are 99, so every result must give the same hauls.
    const BatchOutcome outcome = RunBatch({"--target-power", c.target, "--trials", "2", "--effects", "99,99,99,99",
                                           "--precision-trials", "2", "--max-hauls", "64", "--format", "json"});
    EXPECT_EQ(outcome.exitStatus, ExitClean) << c.target;
    EXPECT_NE(outcome.output.find(c.written), std::string::npos) << c.target << "\n" << outcome.output;
    const QJsonArray results = Json(outcome)["target_power"].toObject()["results"].toArray();
    ASSERT_EQ(results.size(), 4) << c.target;
    for (const QJsonValue& result : results) EXPECT_EQ(result.toObject()["hauls"].toInt(), c.hauls) << c.target;
  }
  // A target just under 100 that a double cannot tell from 100 is accepted in the text form too,
  // and its heading repeats every digit as written.
  const BatchOutcome belowHundred = RunBatch({"--target-power", "99.9999999999999999999", "--precision-trials", "2",
                                              "--max-hauls", "64"});
  EXPECT_EQ(belowHundred.exitStatus, ExitClean) << belowHundred.usageError;
  EXPECT_NE(belowHundred.output.find("Target power 99.9999999999999999999 %, 2 trials per size"), std::string::npos)
      << belowHundred.output;
}

TEST(PowerJson, EveryShownCellWithItsInterval) {
  // The second size, 61, is shown as 62 in the cells, as the hauls array below expects.
  const QJsonObject json = Json(RunBatch({"--trials", "40", "--hauls", "60,61,240,480", "--format", "json"}));
  const QJsonArray cells = json["cells"].toArray();
  ASSERT_EQ(cells.size(), 16);
  const QJsonArray grid = json["grid"].toArray();
  const int hauls[] = {60, 62, 240, 480};
  for (int i = 0; i < 16; ++i) {
    const QJsonObject cell = cells[i].toObject();
    // The cells are in row-major order: i = 6 gives row 2, column 3, and with the effect rule
    // below 10 + 20 * 3 = 70.
    const int row = i / 4 + 1, column = i % 4 + 1;
    EXPECT_EQ(cell["row"].toInt(), row);
    EXPECT_EQ(cell["column"].toInt(), column);
    EXPECT_EQ(cell["hauls"].toInt(), hauls[row - 1]);
    EXPECT_EQ(cell["effect"].toInt(), 10 + 20 * column);
    EXPECT_EQ(cell["trials"].toInt(), 40);
    const int successes = cell["successes"].toInt();
    EXPECT_EQ(cell["power"].toDouble(), 100.0 * successes / 40);
    // value() throws if 40 trials gave no interval, so an unexpected missing interval ends the
    // test.
    const PercentInterval interval = WilsonInterval(successes, 40).value();
    EXPECT_EQ(cell["low"].toDouble(), interval.low);
    EXPECT_EQ(cell["high"].toDouble(), interval.high);
    // The cell's text is the same percentage with one decimal.
    const std::string text = grid[row].toArray()[column].toString().toStdString();
    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), FixedText(100.0L * successes / 40, {})) << row << ", " << column;
  }
}

TEST(PowerJson, CellsWithoutTrialsHaveNoPower) {
  // A negative --trials is accepted and gives 0 trials in every cell. Power and its bounds are
  // then null instead of a division by zero.
  const QJsonObject json = Json(RunBatch({"--trials", "-5", "--format", "json"}));
  const QJsonArray cells = json["cells"].toArray();
  ASSERT_EQ(cells.size(), 16);
  for (const QJsonValue& value : cells) {
    const QJsonObject cell = value.toObject();
    EXPECT_EQ(cell["trials"].toInt(), 0);
    EXPECT_EQ(cell["successes"].toInt(), 0);
    EXPECT_TRUE(cell["power"].isNull());
    EXPECT_TRUE(cell["low"].isNull());
    EXPECT_TRUE(cell["high"].isNull());
  }
}

TEST(PowerJson, NothingBesideALastRunThatFailed) {
  // A first size of 2 makes the run fail. The target and curve then come out as null members, not
  // absent ones, and fewer than 16 cells are written.
  const BatchOutcome outcome = RunBatch({"--hauls", "2,60,120,240", "--trials", "50", "--target-power", "80", "--curve",
                                         "4:8:2", "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const QJsonObject json = Json(outcome);
  EXPECT_EQ(json["errors"].toArray().size(), 1);
  EXPECT_TRUE(json["target_power"].isNull());
  EXPECT_TRUE(json["curve"].isNull());
  EXPECT_LT(json["cells"].toArray().size(), 16);
}

TEST(PowerJson, OverflowEndsEachReductionAndIsReported) {
  // Nine hauls in ten catch 15 and nothing is reduced: the test squares sums
  // beyond the 32-bit range long before 80 % is reached.
  const BatchOutcome outcome =
      RunBatch({"--counts", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,9", "--all-hauls", "10", "--effects", "0,0,0,0",
                "--target-power", "80", "--precision-trials", "200", "--curve", "4096:8192:4096", "--format", "json"});
  // Overflow is reported as errors in the output, not as a usage error.
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const QJsonObject json = Json(outcome);
  // Each target result is marked unreached, carries the error, and gives null for all six figures
  // instead of leaving them out.
  for (const QJsonValue& value : json["target_power"].toObject()["results"].toArray()) {
    const QJsonObject result = value.toObject();
    EXPECT_FALSE(result["reached"].toBool());
    EXPECT_EQ(result["error"].toString(), "Integer overflow");
    for (const char* member : {"hauls", "hauls_low", "hauls_high", "power", "power_low", "power_high"}) {
      EXPECT_TRUE(result[member].isNull()) << member;
    }
  }
  // The curve sizes are 4096 and 8192. The first point still has figures, while the second, larger
  // one is null in both its first power and its last high bound.
  const QJsonArray points = json["curve"].toObject()["points"].toArray();
  ASSERT_EQ(points.size(), 2);
  EXPECT_FALSE(points[0].toObject()["power"].toArray()[0].isNull());
  EXPECT_TRUE(points[1].toObject()["power"].toArray()[0].isNull());
  EXPECT_TRUE(points[1].toObject()["high"].toArray()[3].isNull());
  std::vector<QString> errors;
  for (const QJsonValue& error : json["errors"].toArray()) errors.push_back(error.toString());
  // The list has five entries, each ending with a full stop that the results' own error member
  // lacks.
  EXPECT_EQ(errors, (std::vector<QString>(5, "Integer overflow.")));
}

TEST(PowerJson, CurvePointsAreTheEnginesCells) {
  // The batch points must equal what a PowerEngine computes directly on records built in this
  // test.
  const QJsonObject json =
      Json(RunBatch({"--curve", "20:40:10", "--precision-trials", "500", "--test", "se", "--format", "json"}));
  const QJsonObject curve = json["curve"].toObject();
  EXPECT_EQ(curve["trials"].toInt(), 500);
  // Ten hauls catching 1, five catching 2, then 2, 1, 2 and 1 hauls catching 3 to 6 give 21
  // catching hauls. They are stored from index 1, because slot is pre-incremented. The test only
  // holds if the batch run reads these same records when no data option is given.
  THaulData data;
  const int counts[] = {10, 5, 2, 1, 2, 1};
  int slot = 0;
  for (int catch_ = 1; catch_ <= 6; ++catch_) {
    for (int i = 0; i < counts[catch_ - 1]; ++i) data.HaulCatches[++slot] = catch_;
  }
  data.CatchHaulCount = slot;
  data.AllHauls = 62;
  TRunSettings settings;
  settings.Criterion = 0.5f;
  // StandardError stands for "--test se", and 500 for the trials asked with --precision-trials.
  const PowerEngine engine(data, settings, TestKind::StandardError, 500);
  const QJsonArray points = curve["points"].toArray();
  ASSERT_EQ(points.size(), 3);
  const float effects[] = {0.3f, 0.5f, 0.7f, 0.9f};
  for (int p = 0; p < 3; ++p) {
    const QJsonObject point = points[p].toObject();
    // 20:40:10 gives the sizes 20, 30 and 40, and point p has 20 + 10 * p hauls.
    EXPECT_EQ(point["hauls"].toInt(), 20 + 10 * p);
    for (int r = 0; r < 4; ++r) {
      const std::int32_t successes = engine.Successes(effects[r], 20 + 10 * p);
      EXPECT_EQ(point["power"].toArray()[r].toDouble(), 100.0 * successes / 500) << p << ", " << r;
      EXPECT_EQ(point["low"].toArray()[r].toDouble(), WilsonInterval(successes, 500)->low) << p << ", " << r;
      EXPECT_EQ(point["high"].toArray()[r].toDouble(), WilsonInterval(successes, 500)->high) << p << ", " << r;
    }
  }
}

// --curve auto asks what the power curves window asks: the same sizes and
// figures as its request for the records the last run left.
TEST(PowerJson, AutomaticCurveIsTheCurvesWindows) {
  // Setting up the grid and running a trial leaves the records the window's power study reads.
  // PowerRecords takes them with the test chosen in the fields.
  HeadlessProgram program;
  program.model.SetUpGrid();
  program.model.RunTrialButtonClick();
  const PowerRecords records{program.model.data, program.model.settings, program.fields.TestIndex()};
  const struct {
    std::vector<std::string> options;
    std::int32_t largest;
  } cases[] = {{{"--curve", "auto"}, 0}, {{"--curve", "auto:300", "--max-hauls", "300"}, 300}};
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"--target-power", "80", "--precision-trials", "300", "--format", "json"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const QJsonArray points = Json(RunBatch(arguments))["curve"].toObject()["points"].toArray();
    // The window's request uses the same 300 trials and 80 % target, so the sizes and powers must
    // agree point by point.
    const PowerStudyResult window = *RunPowerStudy(TargetAndCurves(records, 300, TargetPower(80.0), c.largest));
    ASSERT_EQ(points.size(), static_cast<qsizetype>(window.curve->points.size())) << c.largest;
    for (qsizetype p = 0; p < points.size(); ++p) {
      const CurvePoint& drawn = window.curve->points[static_cast<std::size_t>(p)];
      EXPECT_EQ(points[p].toObject()["hauls"].toInt(), drawn.hauls);
      for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(points[p].toObject()["power"].toArray()[r].toDouble(), drawn.values[r].estimate->power)
            << drawn.hauls << ", " << r;
      }
    }
    // The last point is pinned to the largest size only when one was given.
    if (c.largest > 0) {
      EXPECT_EQ(points.last().toObject()["hauls"].toInt(), c.largest);
    }
  }
}

// The members after "errors", byte for byte: each answer and each curve
// point on a line of its own, nothing where no figure is.
TEST(PowerJson, MembersLaidOutAnswerByAnswerAndPointByPoint) {
  // The report is built by hand so the layout can be compared byte for byte. Both parts are marked
  // as asked, and the effects 0.3 and 0.125 are written as 30 and 12.5.
  PowerOutputs report;
  report.targetAsked = true;
  report.curveAsked = true;
  TargetAnswer reached;
  reached.reached = true;
  reached.hauls = 44;
  reached.haulsLow = 40;
  reached.haulsHigh = 100;
  // EstimateOf with 81 and 100 gives a power of 81, and the bounds printed below, 72.22… and
  // 87.48…, are those of 81 successes in 100 trials.
  reached.estimate = EstimateOf(44, 81, 100);
  TargetAnswer failed;
  failed.error = "Integer overflow";
  // This is written as target 80, trials 100 and max_hauls 200, and its two answers as one reached
  // result and one error result.
  report.target = TargetReport{80, 100, 200, {0.3f, 0.125f}, {reached, failed}};
  // The single curve point has a figure for the first effect and only an error for the second. The
  // error shows up as null in each array, with no error member on the point.
  report.curve = CurveReport{100, {0.3f, 0.125f}, 0, {CurvePoint{20, {{EstimateOf(20, 81, 100), ""}, {{}, "Integer overflow"}}}}};
  // Writes just the power members inside an object spread over lines, so the expected text holds
  // exactly their layout.
  const auto members = [](const PowerOutputs& power) {
    io::JsonWriter json;
    json.BeginObject(io::Spread::Lines);
    io::WritePowerMembers(json, power);
    json.EndObject();
    return json.Take();
  };
  // cells is empty because the report holds none. Each target result after the first starts its
  // own line, indented by four.
  EXPECT_EQ(members(report),
            "{\n"
            "  \"cells\": [],\n"
            "  \"target_power\": {\"target\": 80, \"trials\": 100, \"max_hauls\": 200, \"results\": [{\"effect\": 30, "
            "\"reached\": true, \"hauls\": 44, \"hauls_low\": 40, \"hauls_high\": 100, \"power\": 81, "
            "\"power_low\": 72.22115454423077, \"power_high\": 87.48524853209148},\n"
            "    {\"effect\": 12.5, \"reached\": false, \"hauls\": null, \"hauls_low\": null, \"hauls_high\": null, "
            "\"power\": null, \"power_low\": null, \"power_high\": null, \"error\": \"Integer overflow\"}]},\n"
            "  \"curve\": {\"trials\": 100, \"points\": [{\"hauls\": 20, \"power\": [81, null], "
            "\"low\": [72.22115454423077, null], \"high\": [87.48524853209148, null]}]}\n"
            "}");
  // The asked flags stay true while both parts are dropped, so the members are written as null
  // rather than left out.
  report.target.reset();
  report.curve.reset();
  EXPECT_EQ(members(report), "{\n  \"cells\": [],\n  \"target_power\": null,\n  \"curve\": null\n}")
      << "after a last run that failed";
}

TEST(PowerCsv, OneTableEach) {
  // The header plus one row per effect gives five lines, since Lines drops the empty piece after
  // the final newline.
  const std::vector<std::string> target =
      Lines(RunBatch({"--target-power", "80", "--max-hauls", "300", "--format", "csv", "--table", "target"}).output);
  ASSERT_EQ(target.size(), 5u);
  EXPECT_EQ(target[0], "effect,reached,hauls,hauls_low,hauls_high,power,power_low,power_high");
  // With --max-hauls 300, a 30 % effect cannot reach 80 %, so reached is false and every figure
  // column is empty.
  EXPECT_TRUE(target[1].starts_with("30,false,,,,")) << target[1] << " (802 is beyond 300)";
  EXPECT_TRUE(target[2].starts_with("50,true,264,260,264,80.615,")) << target[2];

  // A curve of 4:8:2 gives the sizes 4, 6 and 8, three rows under the header. Each effect names
  // its three columns by its shortest percentage text, such as power12.5.
  const std::vector<std::string> curve = Lines(RunBatch({"--effects", "12.5,50,70,100", "--curve", "4:8:2",
                                                         "--precision-trials", "100", "--format", "csv", "--table",
                                                         "curve"}).output);
  ASSERT_EQ(curve.size(), 4u);
  EXPECT_EQ(curve[0], "hauls,power12.5,low12.5,high12.5,power50,low50,high50,power70,low70,high70,power100,low100,"
                      "high100");
  EXPECT_TRUE(curve[1].starts_with("4,")) << curve[1];
  EXPECT_TRUE(curve[3].starts_with("8,")) << curve[3];

  // The cells table has a header and 16 rows. With 0 trials, power, low and high are left empty.
  const std::vector<std::string> cells = Lines(RunBatch({"--trials", "-5", "--format", "csv", "--table", "cells"}).output);
  ASSERT_EQ(cells.size(), 17u);
  EXPECT_EQ(cells[0], "row,column,hauls,effect,trials,successes,power,low,high");
  EXPECT_EQ(cells[1], "1,1,60,30,0,0,,,");
  EXPECT_EQ(cells[16], "4,4,480,90,0,0,,,");
}

TEST(PowerText, TablesAfterTheWindowsTexts) {
  // Text output gives the same target answer as the JSON, as an aligned table after its heading
  // line.
  const BatchOutcome outcome = RunBatch({"--target-power", "80", "--curve", "40:60:20", "--precision-trials", "20000"});
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const std::vector<std::string> lines = Lines(outcome.output);
  const auto at = std::find(lines.begin(), lines.end(), "Target power 80 %, 20000 trials per size, sizes up to 20000:");
  ASSERT_NE(at, lines.end()) << outcome.output;
  // At least the header and a first row must follow the heading before at[1] and at[2] are read.
  ASSERT_GT(lines.end() - at, 6);
  EXPECT_EQ(at[1], "effect  reached  hauls  hauls_low  hauls_high  power  power_low  power_high");
  // Columns are right-aligned under their headers, with powers rounded to two decimals, e.g.
  // 80.14.
  EXPECT_EQ(at[2], "    30     true    802        798         810  80.14      79.58       80.69");
  EXPECT_NE(outcome.output.find("Power curve, 20000 trials per size:\nhauls  power30"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::batch
