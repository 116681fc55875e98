// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch's data uncertainty: its usage errors, the JSON member whose
// answers are the target searches of the resamples typed as counts, the
// CSV and text tables, the data sets it refuses, and the sentence shown
// beside sizes found from few hauls with catches.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/program_arguments.h"
#include "batch_invocation.h"
#include "io/json_writer.h"
#include "io/power_forms.h"
#include "model/data_resamples.h"
#include "model/data_uncertainty.h"

namespace quorvel::batch {
namespace {

using test::ArgumentsOf;
using test::Invoke;
using test::JsonOf;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t start = line.find_first_not_of(' '); start != std::string::npos;
       start = line.find_first_not_of(' ', start)) {
    const std::size_t end = line.find(' ', start);
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

// Small enough to run in a blink; every search still brackets and bisects.
std::vector<std::string> Uncertainty(const std::string& resamples, std::vector<std::string> more = {}) {
  // The fixed options come first and the caller's extra options are appended after them, so each
  // test only adds the data, the format or the table it needs.
  std::vector<std::string> arguments{"--target-power", "80",     "--data-uncertainty", resamples,
                                     "--precision-trials", "300", "--max-hauls",        "2000"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Each refused case has a label for failure output, the arguments to parse, and text that must
// appear somewhere in the usage error's message.
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

TEST(UncertaintyOptions, UsageErrors) {
  const RefusedCase cases[] = {
      {"zero", {"--target-power", "80", "--data-uncertainty", "0"},
       "--data-uncertainty takes a whole number of resamples from 1 to 10000, not '0'"},
      {"beyond the most", {"--target-power", "80", "--data-uncertainty", "10001"},
       "--data-uncertainty takes a whole number of resamples from 1 to 10000, not '10001'"},
      {"signed", {"--target-power", "80", "--data-uncertainty", "+5"},
       "--data-uncertainty takes a whole number of resamples from 1 to 10000, not '+5'"},
      {"a fraction", {"--target-power", "80", "--data-uncertainty=2.5"},
       "--data-uncertainty takes a whole number of resamples from 1 to 10000, not '2.5'"},
      {"empty", {"--target-power", "80", "--data-uncertainty", ""},
       "--data-uncertainty takes a whole number of resamples from 1 to 10000, not ''"},
      {"alone", {"--data-uncertainty", "5"}, "--data-uncertainty needs --target-power"},
      {"with a curve only", {"--curve", "4:8:2", "--data-uncertainty", "5"}, "--data-uncertainty needs --target-power"},
      {"from mean and variance", {"--mean", "1", "--var", "2", "--target-power", "80", "--data-uncertainty", "5"},
       "--data-uncertainty resamples observed hauls, not the data set of --mean and --var"},
      {"twice", {"--target-power", "80", "--data-uncertainty", "5", "--data-uncertainty", "6"},
       "--data-uncertainty is given more than once"},
      {"table unasked", {"--target-power", "80", "--format", "csv", "--table", "uncertainty"},
       "--table uncertainty needs --data-uncertainty"},
  };
  // The message is matched as a substring, so the parser may add more text around the expected
  // sentence and the case still passes.
  for (const RefusedCase& c : cases) {
    const auto parsed = ParseBatchArguments(ArgumentsOf(c.arguments));
    const auto* refusal = std::get_if<UsageError>(&parsed);
    ASSERT_NE(refusal, nullptr) << c.name;
    EXPECT_NE(refusal->message.find(c.message), std::string::npos) << c.name << ": " << refusal->message;
  }
  // The accepted values are both ends of the range, 1 and 10000, and a leading zero: "0200" parses
  // as 200. The cases above show that a leading "+" is refused.
  for (const char* resamples : {"1", "10000", "0200"}) {
    const auto parsed = ParseBatchArguments(ArgumentsOf({"--target-power", "80", "--data-uncertainty", resamples}));
    const auto* options = std::get_if<BatchOptions>(&parsed);
    ASSERT_NE(options, nullptr) << resamples;
    // The parsed option holds the resample count, so a value such as "0200" must come out equal to
    // std::stoi of the same text, which is 200.
    EXPECT_EQ(*options->dataUncertainty, std::stoi(resamples));
  }
}

// Joins the counts for catches 1 to MaxCatch with commas, which is the text --counts takes. Index
// 0 is never read. For example, ten hauls catching 1 and five catching 2, with the rest zero, give
// "10,5,0,...".
std::string CountsText(const CatchCounts& counts) {
  std::string text;
  for (int catch_ = 1; catch_ <= MaxCatch; ++catch_) text += (catch_ > 1 ? "," : "") + std::to_string(counts[catch_]);
  return text;
}

// Builds 21 hauls with catches out of 62 hauls in all. The test below resamples this data set and
// expects the same draws the program made with no --counts, so it must match the program's default
// data.
THaulData DefaultData() {
  THaulData data;
  const int counts[] = {10, 5, 2, 1, 2, 1};
  int slot = 0;
  for (int catch_ = 1; catch_ <= 6; ++catch_) {
    // Pre-incrementing slot fills HaulCatches from index 1 upward and leaves index 0 unused. After
    // the loop, slot holds the count of hauls with catches, which is 21.
    for (int i = 0; i < counts[catch_ - 1]; ++i) data.HaulCatches[++slot] = catch_;
  }
  data.CatchHaulCount = slot;
  data.AllHauls = 62;
  return data;
}

// Each resample's answer is what --target-power answers when its counts are
// typed, with the same trials and largest size.
TEST(UncertaintyJson, AnswersAreTheTargetSearchesOfTheResamplesTyped) {
  constexpr int Resamples = 3;
  const BatchOutcome outcome = Invoke(Uncertainty("3", {"--format", "json"}));
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const QJsonObject json = JsonOf(outcome.output);
  // The member repeats the resample count, the trial count and the largest size that were asked
  // for. Results are then checked per effect.
  const QJsonObject member = json["data_uncertainty"].toObject();
  EXPECT_EQ(member["resamples"].toInt(), Resamples);
  EXPECT_EQ(member["trials"].toInt(), 300);
  EXPECT_EQ(member["max_hauls"].toInt(), 2000);
  const QJsonArray results = member["results"].toArray();
  // There is one result per effect of the target search: 30, 50, 70 and 90. Each result holds one
  // answer per resample, and none of them is not evaluable.
  ASSERT_EQ(results.size(), 4);
  const int effects[] = {30, 50, 70, 90};
  for (int r = 0; r < 4; ++r) {
    const QJsonObject result = results[r].toObject();
    EXPECT_EQ(result["effect"].toInt(), effects[r]);
    EXPECT_EQ(result["not_evaluable"].toInt(), 0) << r;
    EXPECT_EQ(result["answers"].toArray().size(), Resamples) << r;
  }

  // Calling ResampleCounts with the same data and the same count reproduces the resamples the
  // batch drew. This only holds if the draws depend on nothing else.
  const std::vector<CatchCounts> counts = ResampleCounts(DefaultData(), Resamples);
  for (int b = 0; b < Resamples; ++b) {
    SCOPED_TRACE("resample " + std::to_string(b + 1) + ": " + CountsText(counts[b]));
    // Each resample's counts are typed back in with the same 62 hauls, trials and largest size.
    // This runs the plain target search on that resample alone.
    const BatchOutcome typed = Invoke({"--counts", CountsText(counts[b]), "--all-hauls", "62", "--target-power", "80",
                                       "--precision-trials", "300", "--max-hauls", "2000", "--format", "json"});
    ASSERT_EQ(typed.exitStatus, ExitClean) << typed.output;
    const QJsonArray searched = JsonOf(typed.output)["target_power"].toObject()["results"].toArray();
    ASSERT_EQ(searched.size(), 4);
    for (int r = 0; r < 4; ++r) {
      // Answer b of effect r must be the very value the typed search reports as its hauls, null
      // included.
      EXPECT_EQ(results[r].toObject()["answers"].toArray()[b], searched[r].toObject()["hauls"]) << effects[r];
    }
  }
  // The data set's own search is the target's, so the target answers stand as without it.
  const BatchOutcome plain = Invoke({"--target-power", "80", "--precision-trials", "300", "--max-hauls", "2000",
                                     "--format", "json"});
  // Asking for data uncertainty must leave the target member and the grid byte-equal to a run
  // without it.
  EXPECT_EQ(json["target_power"], JsonOf(plain.output)["target_power"]);
  EXPECT_EQ(json["grid"], JsonOf(plain.output)["grid"]);
}

// Builds a PowerOutputs by hand rather than running a search. It writes only the power members and
// compares the tail of the text, so key order, number formatting and line breaks are all pinned.
TEST(UncertaintyJson, MemberFollowsTheCurveByteForByte) {
  PowerOutputs report;
  report.targetAsked = true;
  report.curveAsked = true;
  report.dataUncertaintyAsked = true;
  report.target = TargetReport{80, 100, 200, {0.3f}, {TargetAnswer{}}};
  report.curve = CurveReport{100, {0.3f}, 0, {}};
  ReductionUncertainty reduction;
  reduction.effect = 0.3f;
  // The three answers are: reached at 812, evaluated with no size found, and not evaluable with a
  // message. The last two both write as null in "answers".
  reduction.answers = {{true, 812, ""}, {true, std::nullopt, ""}, {false, std::nullopt, "Integer overflow"}};
  reduction.figures.reached = 1;
  reduction.figures.notEvaluable = 1;
  // The four sizes stand for the 10, 50, 80 and 90 % figures, in that order, and come out as
  // hauls_10 to hauls_90.
  reduction.figures.haulsAt = {812, 812, std::nullopt, std::nullopt};
  reduction.figures.assurance = 50;
  // The calibration where it applies: its levels after max_hauls, each
  // result's calibrated figures after its assurance.
  AssuranceCalibration calibration;
  calibration.resamples = 200;
  calibration.lessDispersed = {45, 143};
  // Levels are counts out of the 200 calibration resamples, and they are written as shares. For
  // example, 45/200 = 0.225, 143/200 = 0.715, 184/200 = 0.92 and 193/200 = 0.965.
  calibration.levels = {45, 143, 184, 193};
  ReductionUncertainty calibrated = reduction;
  calibrated.calibrated = CalibratedFigures{{812, 812, std::nullopt, std::nullopt}, 33.5};
  // The report's first three fields come out as resamples 3, trials 100 and max_hauls 200. Two
  // identical calibrated reductions produce two identical result objects.
  report.dataUncertainty = DataUncertaintyReport{3, 100, 200, UncertaintyResult{"", {calibrated, calibrated}, calibration}};
  // Writes only the power members inside one object spread over lines and returns the text. The
  // same report therefore gives the same bytes on each call.
  const auto members = [](const PowerOutputs& power) {
    io::JsonWriter json;
    json.BeginObject(io::Spread::Lines);
    io::WritePowerMembers(json, power);
    json.EndObject();
    return json.Take();
  };
  const std::string written = members(report);
  const std::string plainFigures =
      "{\"effect\": 30, \"reached\": 1, \"not_evaluable\": 1, \"hauls_10\": 812, \"hauls_50\": 812, "
      "\"hauls_80\": null, \"hauls_90\": null, \"assurance\": 50, ";
  const std::string answers = "\"answers\": [812, null, null]}";
  const std::string result = plainFigures +
                             "\"calibrated\": {\"hauls_10\": 812, \"hauls_50\": 812, \"hauls_80\": null, "
                             "\"hauls_90\": null, \"assurance\": 33.5}, " + answers;
  // Curve comes before data_uncertainty, which is the object's last member. The results are joined
  // by a comma, a newline and four spaces, so both the order and the spacing are fixed.
  const std::string expected = "  \"curve\": {\"trials\": 100, \"points\": []},\n"
                               "  \"data_uncertainty\": {\"resamples\": 3, \"trials\": 100, \"max_hauls\": 200, "
                               "\"calibration_levels\": [0.225, 0.715, 0.92, 0.965], "
                               "\"results\": [" + result + ",\n    " + result + "]}\n}";
  // This guard keeps the substr below from starting before the text when the output is shorter
  // than expected.
  ASSERT_GE(written.size(), expected.size());
  EXPECT_EQ(written.substr(written.size() - expected.size()), expected) << written;

  // Where the calibration does not apply, both are null and every other byte stands.
  report.dataUncertainty = DataUncertaintyReport{3, 100, 200, UncertaintyResult{"", {reduction, reduction}}};
  const std::string undefined = plainFigures + "\"calibrated\": null, " + answers;
  const std::string withoutCalibration = "  \"curve\": {\"trials\": 100, \"points\": []},\n"
                                         "  \"data_uncertainty\": {\"resamples\": 3, \"trials\": 100, "
                                         "\"max_hauls\": 200, \"calibration_levels\": null, "
                                         "\"results\": [" + undefined + ",\n    " + undefined + "]}\n}";
  EXPECT_TRUE(members(report).ends_with(withoutCalibration)) << members(report);
  // Everything before the data_uncertainty tail, meaning the target and the curve, is
  // byte-identical with and without the calibration.
  EXPECT_EQ(members(report).substr(0, members(report).size() - withoutCalibration.size()),
            written.substr(0, written.size() - expected.size()));

  // Null when the data set cannot be resampled, and after a last run that failed.
  report.dataUncertainty->result = UncertaintyResult{std::string(UncertaintyNeedsText), {}};
  EXPECT_TRUE(members(report).ends_with("  \"data_uncertainty\": null\n}")) << members(report);
  report.dataUncertainty.reset();
  EXPECT_TRUE(members(report).ends_with("  \"data_uncertainty\": null\n}")) << members(report);
}

// Where the calibration does not apply, its columns are empty and the text
// says why.
TEST(UncertaintyTables, CalibrationThatDoesNotApplyLeavesItsColumnsEmpty) {
  PowerOutputs report;
  report.targetAsked = true;
  report.dataUncertaintyAsked = true;
  report.target = TargetReport{80, 100, 200, {0.3f}, {TargetAnswer{}}};
  ReductionUncertainty reduction;
  reduction.effect = 0.3f;
  reduction.answers = {{true, 812, ""}};
  // FiguresOf derives the figures from the single answer of 812. That gives the row: effect 30,
  // resamples 1, reached 1, not evaluable 0, 812 four times, assurance 100, then two empty
  // calibrated cells.
  reduction.figures = FiguresOf(reduction.answers, 812);
  report.dataUncertainty = DataUncertaintyReport{1, 100, 200, UncertaintyResult{"", {reduction}}};
  // Index 1 is the first data row, because the CSV table's header takes index 0.
  EXPECT_EQ(Lines(io::PowerCsvTable(report, CsvTable::Uncertainty))[1], "30,1,1,0,812,812,812,812,100,,");
  const std::string text = io::PowerTextTables(report);
  EXPECT_NE(text.find("\nCalibrated columns: empty, calibration is defined for the settings' tests on the "
                      "independent design.\n"),
            std::string::npos)
      << text;
}

// The default data's calibration, as the closing check of the work asks:
// its levels, a calibrated object for each reduction read at them, and the
// plain figures and every other member as they stand without it.
TEST(UncertaintyJson, DefaultDataCarriesItsCalibration) {
  const std::vector<std::string> search{"--target-power", "80", "--precision-trials", "300", "--max-hauls", "2000"};
  std::vector<std::string> arguments = search;
  arguments.insert(arguments.end(), {"--data-uncertainty", "200", "--format", "json"});
  const BatchOutcome outcome = Invoke(arguments);
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const QJsonObject json = JsonOf(outcome.output);
  const QJsonObject member = json["data_uncertainty"].toObject();
  // The 200 resamples yield the same four shares as in the hand-built report above. The byte
  // search after it pins their place directly after max_hauls.
  EXPECT_EQ(member["calibration_levels"].toArray(), (QJsonArray{0.225, 0.715, 0.92, 0.965}));
  const std::size_t levels = outcome.output.find("\"max_hauls\": 2000, \"calibration_levels\": [0.225, 0.715, 0.92, 0.965], \"results\"");
  EXPECT_NE(levels, std::string::npos) << "after max_hauls";

  const QJsonArray results = member["results"].toArray();
  ASSERT_EQ(results.size(), 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const QJsonObject result = results[r].toObject();
    ASSERT_EQ(result["not_evaluable"].toInt(), 0);
    const QJsonArray answers = result["answers"].toArray();
    std::vector<int> sorted;
    // Null answers map to 1 << 30 so they sort after every real size, and at() turns that sentinel
    // back into null. A rank that lands among the unreached answers therefore reads as null.
    for (const QJsonValue& answer : answers) sorted.push_back(answer.isNull() ? 1 << 30 : answer.toInt());
    std::sort(sorted.begin(), sorted.end());
    // Ranks are 1-based. For example, rank 160 is sorted[159].
    const auto at = [&sorted](std::size_t rank) {
      return sorted[rank - 1] == 1 << 30 ? QJsonValue() : QJsonValue(sorted[rank - 1]);
    };
    // Plain ranks ceil(Q x 200 / 100); calibrated floor(level x 200) + 1.
    EXPECT_EQ(result["hauls_80"], at(160));
    const QJsonObject calibrated = result["calibrated"].toObject();
    // Worked for 200 resamples: plain hauls_80 is rank ceil(80 x 200 / 100) = 160. The calibrated
    // ranks are 45 + 1 = 46, 143 + 1 = 144, 184 + 1 = 185 and 193 + 1 = 194.
    EXPECT_EQ(calibrated["hauls_10"], at(46));
    EXPECT_EQ(calibrated["hauls_50"], at(144));
    EXPECT_EQ(calibrated["hauls_80"], at(185));
    EXPECT_EQ(calibrated["hauls_90"], at(194));
    EXPECT_TRUE(calibrated.contains("assurance"));
  }
  // The first assurance in the output must precede the first calibrated object, and a calibrated
  // object must precede the answers list.
  const std::size_t first = outcome.output.find("\"assurance\": ");
  EXPECT_LT(first, outcome.output.find("\"calibrated\": {\"hauls_10\": "));
  EXPECT_LT(outcome.output.find("\"calibrated\": {"), outcome.output.find("\"answers\": ["));

  std::vector<std::string> without = search;
  without.insert(without.end(), {"--format", "json"});
  const QJsonObject plain = JsonOf(Invoke(without).output);
  // Dropping data_uncertainty from the full JSON must give exactly the plain run. The option adds
  // one member and touches nothing else.
  QJsonObject with = json;
  with.remove("data_uncertainty");
  EXPECT_EQ(with, plain);
}

struct RefusedDataCase {
  const char* name;
  std::vector<std::string> data;
};

// A data set with no haul with catches, or a warning shown, is not
// resampled: the member is null, the error joins the errors, the target
// stands.
TEST(UncertaintyJson, DataThatCannotBeResampledIsAnError) {
  // The three refused data sets are: no hauls with catches; 201 hauls that each catch 15, which is
  // over 200 hauls with catches; and 15 hauls with catches among only 12 hauls.
  const RefusedDataCase cases[] = {
      {"no haul with catches", {"--counts", "0", "--all-hauls", "62"}},
      {"more than 200 hauls with catches", {"--counts", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,201", "--all-hauls", "300"}},
      {"more hauls with catches than hauls", {"--counts", "10,5", "--all-hauls", "12"}},
  };
  for (const RefusedDataCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The text run puts the data options after the uncertainty options. The JSON run puts the data
    // first and then the same options with the JSON format.
    const BatchOutcome outcome = Invoke(Uncertainty("2", c.data));
    std::vector<std::string> json = c.data;
    for (const std::string& argument : Uncertainty("2", {"--format", "json"})) json.push_back(argument);
    const BatchOutcome jsonOutcome = Invoke(json);
    // Errors are reported, yet the target member is still an object. The refusal only empties
    // data_uncertainty.
    EXPECT_EQ(jsonOutcome.exitStatus, ExitErrorsReported);
    const QJsonObject member = JsonOf(jsonOutcome.output);
    EXPECT_TRUE(member.contains("data_uncertainty"));
    EXPECT_TRUE(member["data_uncertainty"].isNull());
    EXPECT_TRUE(member["target_power"].isObject());
    const QJsonArray errors = member["errors"].toArray();
    ASSERT_FALSE(errors.isEmpty());
    // The refusal is the last error, and it is UncertaintyNeedsText followed by a full stop.
    EXPECT_EQ(errors.last().toString().toStdString(), std::string(UncertaintyNeedsText) + ".");

    EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
    EXPECT_NE(outcome.output.find("\nData uncertainty: not computed, see the errors above\n"), std::string::npos)
        << outcome.output;
  }

  // After a last run that failed, nothing is computed and nothing more is said.
  const BatchOutcome failed = Invoke(Uncertainty("2", {"--hauls", "2,60,120,240", "--trials", "50", "--format", "json"}));
  EXPECT_EQ(failed.exitStatus, ExitErrorsReported);
  const QJsonObject json = JsonOf(failed.output);
  EXPECT_EQ(json["errors"].toArray().size(), 1);
  EXPECT_TRUE(json["data_uncertainty"].isNull());
  EXPECT_NE(Invoke(Uncertainty("2", {"--hauls", "2,60,120,240", "--trials", "50"}))
                .output.find("\nData uncertainty: not computed after an error in the last run\n"),
            std::string::npos);
}

// Null becomes an empty cell. Other values use the 'g' form with 17 significant digits, which
// drops trailing zeros: 812 gives "812" and 33.5 gives "33.5".
std::string Cell(const QJsonValue& value) {
  if (value.isNull()) return "";
  return QString::number(value.toDouble(), 'g', 17).toStdString();
}

// The CSV table and the text table hold the JSON member's figures.
TEST(UncertaintyTables, CsvAndTextHoldTheMembersFigures) {
  const QJsonObject member = JsonOf(Invoke(Uncertainty("4", {"--format", "json"})).output)["data_uncertainty"].toObject();
  const QJsonArray results = member["results"].toArray();
  ASSERT_EQ(results.size(), 4);

  const BatchOutcome csv = Invoke(Uncertainty("4", {"--format", "csv", "--table", "uncertainty"}));
  EXPECT_EQ(csv.exitStatus, ExitClean);
  const std::vector<std::string> rows = Lines(csv.output);
  // There is a header and one row per effect. The split gives exactly five entries because the CSV
  // ends with a newline after its last row.
  ASSERT_EQ(rows.size(), 5u) << csv.output;
  EXPECT_EQ(rows[0],
            "effect,resamples,reached,not_evaluable,hauls_10,hauls_50,hauls_80,hauls_90,assurance,"
            "calibrated_hauls_80,calibrated_assurance");

  const BatchOutcome text = Invoke(Uncertainty("4"));
  EXPECT_EQ(text.exitStatus, ExitClean);
  const std::vector<std::string> lines = Lines(text.output);
  const auto target = std::find(lines.begin(), lines.end(), "Target power 80 %, 300 trials per size, sizes up to 2000:");
  const auto heading = std::find(lines.begin(), lines.end(),
                                 "Data uncertainty, 4 resamples of the data set, 300 trials per size, sizes up to 2000:");
  ASSERT_NE(heading, lines.end()) << text.output;
  ASSERT_LT(target, heading) << "the uncertainty follows the target";
  // The heading is followed by the column line, four result rows and, at heading[6], the
  // calibration sentence.
  ASSERT_GT(lines.end() - heading, 5);
  EXPECT_EQ(heading[1],
            "effect  resamples  reached  not_evaluable  hauls_10  hauls_50  hauls_80  hauls_90  assurance  "
            "calibrated_hauls_80  calibrated_assurance");
  EXPECT_EQ(heading[6],
            "Calibrated columns: the answers read at the shares 0.225, 0.715, 0.92 and 0.965 for 10, 50, 80 and 90 % "
            "assurance, found on 200 pseudo-fisheries drawn from the data set's fitted distribution.");

  const char* const members[] = {"effect", "reached", "not_evaluable", "hauls_10", "hauls_50", "hauls_80", "hauls_90"};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const QJsonObject result = results[r].toObject();
    // The CSV row is built from the JSON: effect, the resample count 4, reached through hauls_90,
    // assurance, then the calibrated hauls_80 and assurance. Nulls become empty cells.
    std::string wanted = Cell(result["effect"]) + ",4";
    for (const char* name : members) {
      if (std::string(name) != "effect") wanted += "," + Cell(result[name]);
    }
    wanted += "," + Cell(result["assurance"]);
    const QJsonObject calibrated = result["calibrated"].toObject();
    wanted += "," + Cell(calibrated["hauls_80"]) + "," + Cell(calibrated["assurance"]);
    EXPECT_EQ(rows[r + 1], wanted);

    // Words splits on runs of spaces, so column padding does not matter. Eleven words means no
    // cell is blank, because the text table shows null as "-".
    const std::vector<std::string> words = Words(heading[2 + r]);
    ASSERT_EQ(words.size(), 11u) << heading[2 + r];
    EXPECT_EQ(words[0], Cell(result["effect"]));
    EXPECT_EQ(words[1], "4");
    // m starts at 1 to skip effect. The word index is m + 1 because words[1] holds the resample
    // count.
    for (int m = 1; m < 7; ++m) {
      const QJsonValue value = result[members[m]];
      EXPECT_EQ(words[m + 1], value.isNull() ? "-" : Cell(value)) << members[m];
    }
    const QJsonValue assurance = result["assurance"];
    // The text table prints assurances with two decimals, while the CSV uses the shorter 'g' form
    // from Cell.
    EXPECT_EQ(words[8], assurance.isNull() ? "-" : QString::number(assurance.toDouble(), 'f', 2).toStdString());
    EXPECT_EQ(words[9], calibrated["hauls_80"].isNull() ? "-" : Cell(calibrated["hauls_80"]));
    const QJsonValue calibratedAssurance = calibrated["assurance"];
    EXPECT_EQ(words[10], calibratedAssurance.isNull() ? "-"
                                                      : QString::number(calibratedAssurance.toDouble(), 'f', 2).toStdString());
  }
}

// With hauls per day each result gains the days of its 50, 80 and 90 %
// sizes (the fewest whole days of 1.4 hauls that hold them, null where the
// size is), between the sizes and the assurance, in JSON and in CSV alike.
TEST(UncertaintyTables, HaulsPerDayAddTheDaysOfTheAssuranceSizes) {
  const std::vector<std::string> perDay{"--hauls-per-day", "1.4"};
  std::vector<std::string> json = perDay;
  json.insert(json.end(), {"--format", "json"});
  const QJsonObject plain = JsonOf(Invoke(Uncertainty("5", {"--format", "json"})).output)["data_uncertainty"].toObject();
  const QJsonObject member = JsonOf(Invoke(Uncertainty("5", json)).output)["data_uncertainty"].toObject();
  const QJsonArray results = member["results"].toArray();
  ASSERT_EQ(results.size(), 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const QJsonObject result = results[r].toObject();
    EXPECT_FALSE(plain["results"].toArray()[r].toObject().contains("days_50")) << "no days without hauls per day";
    // Hauls per day adds exactly three keys to each result: days_50, days_80 and days_90.
    EXPECT_EQ(result.keys().size(), plain["results"].toArray()[r].toObject().keys().size() + 3);
    for (const char* level : {"50", "80", "90"}) {
      const QJsonValue hauls = result[QString("hauls_") + level];
      const QJsonValue days = result[QString("days_") + level];
      if (hauls.isNull()) {
        EXPECT_TRUE(days.isNull()) << level;
        continue;
      }
      // For example, 100 hauls give (1000 + 13) / 14 = 72, since 100 / 1.4 = 71.43. Exactly 14
      // hauls give 153 / 14 = 10 with no extra day.
      const int expected = (hauls.toInt() * 10 + 13) / 14;  // ceil(hauls / 1.4) in whole numbers
      EXPECT_EQ(days.toInt(), expected) << level << " at " << hauls.toInt() << " hauls";
    }
    // The calibrated sizes gain their days in the same place.
    const QJsonObject calibrated = result["calibrated"].toObject();
    // QJsonObject keys come back sorted alphabetically, so this checks the set of calibrated keys,
    // not the order in which they were written.
    EXPECT_EQ(calibrated.keys(), (QStringList{"assurance", "days_50", "days_80", "days_90", "hauls_10", "hauls_50",
                                              "hauls_80", "hauls_90"}));
    EXPECT_FALSE(plain["results"].toArray()[r].toObject()["calibrated"].toObject().contains("days_80"));
    for (const char* level : {"50", "80", "90"}) {
      const QJsonValue hauls = calibrated[QString("hauls_") + level];
      const QJsonValue days = calibrated[QString("days_") + level];
      if (hauls.isNull()) {
        EXPECT_TRUE(days.isNull()) << level;
        continue;
      }
      EXPECT_EQ(days.toInt(), (hauls.toInt() * 10 + 13) / 14) << level;
    }
  }
  std::vector<std::string> csv = perDay;
  csv.insert(csv.end(), {"--format", "csv", "--table", "uncertainty"});
  const std::vector<std::string> rows = Lines(Invoke(Uncertainty("5", csv)).output);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0],
            "effect,resamples,reached,not_evaluable,hauls_10,hauls_50,hauls_80,hauls_90,days_50,days_80,days_90,assurance,"
            "calibrated_hauls_80,calibrated_assurance");
  const QJsonObject first = results[0].toObject();
  // The CSV places days_50, days_80 and days_90 directly after hauls_90 and before the assurance
  // columns.
  EXPECT_NE(rows[1].find("," + Cell(first["hauls_90"]) + "," + Cell(first["days_50"]) + "," + Cell(first["days_80"]) +
                         "," + Cell(first["days_90"]) + ","),
            std::string::npos)
      << rows[1];
}

struct FewCatchesCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* sentence;  // "" for none
};

TEST(UncertaintyTables, SentenceBelowSizesFromFewHaulsWithCatches) {
  const std::vector<std::string> search{"--target-power", "80", "--precision-trials", "200", "--max-hauls", "1000"};
  // The search options are appended after the data options of each case.
  const auto with = [&search](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), search.begin(), search.end());
    return arguments;
  };
  // Counts "3,1" give 4 hauls with catches. The cases put the boundary between 9 and 10 hauls. The
  // one-haul case keeps the sentence's "hauls" wording unchanged.
  const FewCatchesCase cases[] = {
      {"four hauls", with({"--counts", "3,1", "--all-hauls", "62"}),
       "Only 4 hauls with catches were observed: every size above is uncertain."},
      {"nine hauls", with({"--counts", "0,0,0,0,0,0,0,0,9", "--all-hauls", "62"}),
       "Only 9 hauls with catches were observed: every size above is uncertain."},
      {"one haul, below the uncertainty too", with({"--counts", "1", "--all-hauls", "30", "--data-uncertainty", "2"}),
       "Only 1 hauls with catches were observed: every size above is uncertain."},
      {"ten hauls", with({"--counts", "10", "--all-hauls", "62"}), ""},
      {"the default data's 21", search, ""},
      {"no target searched", {"--counts", "3,1", "--all-hauls", "62", "--curve", "4:8:2", "--precision-trials", "50"},
       ""},
  };
  for (const FewCatchesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchOutcome outcome = Invoke(c.arguments);
    // Every case must parse cleanly, so a missing sentence cannot come from a refused command
    // line.
    ASSERT_TRUE(outcome.usageError.empty()) << outcome.usageError;
    const std::size_t at = outcome.output.find("hauls with catches were observed");
    if (std::string(c.sentence).empty()) {
      EXPECT_EQ(at, std::string::npos) << outcome.output;
      continue;
    }
    const std::vector<std::string> lines = Lines(outcome.output);
    const auto sentence = std::find(lines.begin(), lines.end(), c.sentence);
    ASSERT_NE(sentence, lines.end()) << outcome.output;
    // The line above the sentence is empty, so the sentence stands as its own paragraph after the
    // tables.
    EXPECT_EQ(sentence[-1], "") << "a paragraph of its own";
    const auto target = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.starts_with("Target power 80 %"); });
    EXPECT_LT(target, sentence);
    // When data uncertainty is asked, the sentence must come after that table too, and not just
    // after the target's.
    if (std::find(c.arguments.begin(), c.arguments.end(), "--data-uncertainty") != c.arguments.end()) {
      const auto uncertainty = std::find_if(
          lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("Data uncertainty"); });
      EXPECT_LT(uncertainty, sentence) << "below every size";
    }

    std::vector<std::string> json = c.arguments;
    json.insert(json.end(), {"--format", "json"});
    // The JSON output must not contain the word "observed" anywhere, so the sentence appears only
    // in the text output.
    EXPECT_EQ(Invoke(json).output.find("observed"), std::string::npos) << "the JSON gains nothing";
  }
}

}  // namespace
}  // namespace quorvel::batch
