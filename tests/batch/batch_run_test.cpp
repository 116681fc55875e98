// SPDX-License-Identifier: GPL-3.0-or-later
// Whole batch runs in-process: the steps in their order, what the window
// then shows, and the three output forms.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "batch/batch_steps.h"
#include "batch_invocation.h"
#include "batch/help_text.h"
#include "io/output_forms.h"
#include "batch/program_arguments.h"
#include "model/texts.h"
#include "user_step_printing.h"

namespace quorvel::batch {
namespace {

// Builds argv as main() receives it, with the program name first, and runs the program in-process
// with the given decimal separator.
BatchOutcome RunBatch(const std::vector<std::string>& arguments, const std::string& decimalSeparator = ".") {
  std::vector<const char*> argv{"quorvel-batch"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  NumberFormat format;
  format.decimalSeparator = decimalSeparator;
  return RunBatchProgram(ArgumentsAsGiven(static_cast<int>(argv.size()), argv.data()), format);
}

// A quick run: 20 trials per cell keeps the grid cheap.
std::vector<std::string> Quick(std::vector<std::string> arguments, const std::string& format = "json") {
  // Adds 20 trials and the format at the end, so callers must not pass --trials or --format
  // themselves, since a repeated option is a usage error.
  arguments.insert(arguments.end(), {"--trials", "20", "--format", format});
  return arguments;
}

// Parses the outcome's output as JSON, failing the test with the text when it is not valid.
QJsonObject Json(const BatchOutcome& outcome) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(outcome.output), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << outcome.output;
  return document.object();
}

std::vector<std::string> Texts(const QJsonValue& value) {
  std::vector<std::string> texts;
  for (const QJsonValue& item : value.toArray()) texts.push_back(item.toString().toStdString());
  return texts;
}

std::string Text(const QJsonObject& object, const char* member) { return object.value(member).toString().toStdString(); }

// Collects the sixteen result cells row by row, skipping the heading row and each row's size
// heading; a cell's index is (row - 1) * 4 + column - 1.
std::vector<std::string> ResultCells(const QJsonObject& object) {
  std::vector<std::string> cells;
  const QJsonArray grid = object.value("grid").toArray();
  for (int row = 1; row < 5; ++row) {
    const auto texts = Texts(grid[row]);
    cells.insert(cells.end(), texts.begin() + 1, texts.end());
  }
  return cells;
}

// The six default count texts followed by nine zeros fill the fifteen count boxes.
const std::vector<std::string> DefaultCounts{"10", "5", "2", "1", "2", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

// QJsonObject keeps its keys sorted, so the member order is read from the raw output, taking names
// from lines indented by exactly two blanks, which are the top-level members.
TEST(BatchJson, MembersInTheirOrderWithTheDefaultWindowTexts) {
  const BatchOutcome outcome = RunBatch(Quick({}));
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  EXPECT_TRUE(outcome.usageError.empty());

  std::vector<std::string> names;
  const QRegularExpression member(QStringLiteral("^  \"([a-z_0-9]+)\":"), QRegularExpression::MultilineOption);
  for (auto match = member.globalMatch(QString::fromStdString(outcome.output)); match.hasNext();) {
    names.push_back(match.next().captured(1).toStdString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"grid", "counts", "all_hauls", "mean", "variance", "total_caught",
                                             "hauls_with_catches", "trials_label", "test_label", "over_200_warning",
                                             "catches_exceed_hauls_warning", "errors", "cells"}));

  const QJsonObject json = Json(outcome);
  // Thirteen members, matching the thirteen names read above.
  EXPECT_EQ(json.size(), 13);
  EXPECT_EQ(Texts(json["counts"]), DefaultCounts);
  EXPECT_EQ(Text(json, "all_hauls"), "62");
  EXPECT_EQ(Text(json, "mean"), "0.7419");
  EXPECT_EQ(Text(json, "variance"), "1.8995");
  // The defaults give 10+5+2+1+2+1 = 21 hauls with catches and 1·10+2·5+3·2+4·1+5·2+6·1 = 46
  // caught; the labels keep their trailing blanks.
  EXPECT_EQ(Text(json, "total_caught"), "Total caught = 46  ");
  EXPECT_EQ(Text(json, "hauls_with_catches"), "Hauls with catches = 21");
  EXPECT_EQ(Text(json, "trials_label"), "Trials run for each cell = 20   ");
  EXPECT_EQ(Text(json, "test_label"), "Lower 95% confidence limit of effect (difference in means) > 0");
  EXPECT_EQ(json["over_200_warning"], QJsonValue(false));
  EXPECT_EQ(json["catches_exceed_hauls_warning"], QJsonValue(false));
  EXPECT_TRUE(json["errors"].isArray());
  EXPECT_TRUE(json["errors"].toArray().isEmpty());

  const QJsonArray grid = json["grid"].toArray();
  ASSERT_EQ(grid.size(), 5);
  EXPECT_EQ(Texts(grid[0]), (std::vector<std::string>{"   Effect as % =", "        - 30%  ", "        - 50%  ",
                                                       "        - 70%  ", "        - 90%  "}));
  const std::vector<std::string> rowHeadings{"   60 hauls", "   120 hauls", "   240 hauls", "   480 hauls"};
  // A cell is blanks then a percentage with one decimal: 11 blanks before one digit, 9 before two
  // and 7 before 100.0.
  const QRegularExpression percentage(QStringLiteral("^( {11}\\d\\.\\d| {9}\\d\\d\\.\\d| {7}100\\.0)$"));
  for (int row = 1; row < 5; ++row) {
    const auto texts = Texts(grid[row]);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], rowHeadings[row - 1]);
    for (int column = 1; column < 5; ++column) {
      EXPECT_TRUE(percentage.match(QString::fromStdString(texts[column])).hasMatch()) << "'" << texts[column] << "'";
    }
  }
}

// Each fresh invocation starts the generator from the same state, so the grids must match.
TEST(BatchJson, EveryFreshInvocationGivesTheSameGrid) {
  EXPECT_EQ(ResultCells(Json(RunBatch(Quick({})))), ResultCells(Json(RunBatch(Quick({})))));
}

// The generator is never reseeded, so a second press of the button runs on
// from where the first left it.
TEST(BatchJson, TheSecondPressGivesAnotherGrid) {
  // Two runs are themselves repeatable, even though their grid differs from that of one run.
  EXPECT_NE(ResultCells(Json(RunBatch(Quick({"--runs", "2"})))), ResultCells(Json(RunBatch(Quick({})))));
  EXPECT_EQ(ResultCells(Json(RunBatch(Quick({"--runs", "2"})))), ResultCells(Json(RunBatch(Quick({"--runs", "2"})))));
}

// ",," gives three empty texts, so the first three boxes are empty and the other twelve are filled
// with "0".
TEST(BatchJson, EmptiedCountBoxesAreReportedAndTheRunIsLeftAtItsPlaceholders) {
  const BatchOutcome outcome = RunBatch(Quick({"--counts", ",,"}));
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const QJsonObject json = Json(outcome);
  // Once when the focus leaves the box, once when the run rebuilds the data.
  EXPECT_EQ(Texts(json["errors"]),
            (std::vector<std::string>{"'' is not a valid integer value.", "'' is not a valid integer value."}));
  EXPECT_EQ(Texts(json["counts"]), (std::vector<std::string>{"", "", "", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                                             "0", "0", "0"}));
  // All sixteen cells stay at the placeholder because the run never produced results.
  EXPECT_EQ(ResultCells(json), std::vector<std::string>(16, std::string(texts::CellPlaceholder)));
  // The failed rebuilds leave the displays of the default data set.
  EXPECT_EQ(Text(json, "mean"), "0.7419");
  EXPECT_EQ(Text(json, "total_caught"), "Total caught = 46  ");
}

// The settings are changed and the main window activated before the data
// are typed: an emptied count box then fails only twice (leaving the box
// and the run), never in the activation after the settings window.
TEST(BatchJson, SettingsComeBeforeTheData) {
  // The emptied first count box sits alongside changed effects, whose headings show the settings
  // took effect.
  const QJsonObject json = Json(RunBatch(Quick({"--counts", "", "--effects", "25,50,75,100"})));
  EXPECT_EQ(Texts(json["errors"]).size(), 2u);
  EXPECT_EQ(Texts(json["grid"].toArray()[0])[1], "        - 25%  ");
  EXPECT_EQ(Texts(json["grid"].toArray()[0])[4], "        - 100%  ");
}

// An error ends only the action that raised it: the run still happens, and
// the headings keep the texts of the last activation that got through.
TEST(BatchJson, AnEffectBeyondTheFloatRangeIsReportedAndTheStepsGoOn) {
  // 1e39 is beyond the float range, so the first effect box reports an overflow.
  const BatchOutcome outcome = RunBatch(Quick({"--effects", "1e39,50,70,90"}));
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const QJsonObject json = Json(outcome);
  // Typed into the box, then again when the main window is activated.
  EXPECT_EQ(Texts(json["errors"]), (std::vector<std::string>{"Floating point overflow.", "Floating point overflow."}));
  // The first heading keeps the default 30%, while every cell still gets a result.
  EXPECT_EQ(Texts(json["grid"].toArray()[0])[1], "        - 30%  ");
  for (const std::string& cell : ResultCells(json)) EXPECT_NE(cell, texts::CellPlaceholder);
}

// The criterion box reads its positions up to the first empty one, as the
// window's box does: "9 9" is a criterion of 9 %.
TEST(BatchJson, CriterionWithAnEmptyMiddlePositionReadsUpToIt) {
  // With an empty middle position, "9 9" must give the same label and cells as "9" and differ from
  // "99".
  const BatchOutcome withGap = RunBatch(Quick({"--test", "se", "--criterion", "9 9"}));
  EXPECT_EQ(withGap.exitStatus, ExitClean) << withGap.usageError;
  const QJsonObject json = Json(withGap);
  EXPECT_EQ(Text(json, "test_label"), "SE of difference between means < 9% of expected reduction.");
  EXPECT_EQ(ResultCells(json), ResultCells(Json(RunBatch(Quick({"--test", "se", "--criterion", "9"})))));
  EXPECT_NE(ResultCells(json), ResultCells(Json(RunBatch(Quick({"--test", "se", "--criterion", "99"})))));
}

// Letters of other scripts give no digits, so the criterion is 0 and the run is still clean.
TEST(BatchJson, CriterionOfLettersOfAnotherScriptReadsAsZero) {
  const BatchOutcome outcome = RunBatch(Quick({"--test", "se", "--criterion", "\u0416\u0628\u65E5"}));
  EXPECT_EQ(outcome.exitStatus, ExitClean) << outcome.usageError;
  EXPECT_EQ(Text(Json(outcome), "test_label"), "SE of difference between means < 0% of expected reduction.");
}

// A byte-order mark is a character of the text: the Var box gets it and its
// strict reading refuses it.
TEST(BatchJson, ALeadingByteOrderMarkReachesTheBox) {
  // The mark makes the Var box refuse the text, with the mark shown inside the quoted message.
  const BatchOutcome outcome = RunBatch(Quick({"--mean", "1", "--var", "\uFEFF2"}));
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const QJsonObject json = Json(outcome);
  EXPECT_EQ(Texts(json["errors"]), (std::vector<std::string>{"'\uFEFF2' is not a valid floating point value."}));
  // The box keeps the text as typed (read from the raw output: Qt's JSON
  // reader drops the mark).
  EXPECT_NE(outcome.output.find("\"variance\": \"\uFEFF2\""), std::string::npos) << outcome.output;
}

// CommandLineSteps turns options into the user's steps: settings are typed, then the test is
// picked, then the settings window is closed and the main window activated, and only then are the
// data boxes typed and left. A mean and variance give no steps here.
TEST(BatchSteps, TheCommandLineIsTypedAsAUserTypesIt) {
  const steps::CloseSettings close;
  const steps::ActivateMain activate;
  const steps::LeaveDataBox leave;
  std::vector<UserStep> twoCounts{steps::Type{CatchEdit(1), "3"}, steps::Type{CatchEdit(2), " 4"}};
  // Count boxes not named, here 3 to MaxCatch, are typed as "0" before the box is left.
  for (int k = 3; k <= MaxCatch; ++k) twoCounts.emplace_back(steps::Type{CatchEdit(k), "0"});
  twoCounts.emplace_back(leave);
  const struct {
    std::vector<std::string> arguments;
    std::vector<UserStep> steps;
  } cases[] = {
      {{}, {}},
      // Mean and Var are typed later, with the run from them.
      {{"--mean", "1", "--var", "2", "--runs", "3"}, {}},
      {{"--criterion", "40", "--trials", "9", "--test", "se"},
       {steps::Type{Field::NofTrialsEdit, "9"}, steps::Type{Field::CriterionEdit, "40"},
        steps::PickTest{TestKind::StandardError}, close, activate}},
      {{"--counts", "3, 4"}, twoCounts},
      {{"--all-hauls", "30", "--effects", "1,2,3,4"},
       {steps::Type{Field::EffectEdit1, "1"}, steps::Type{Field::EffectEdit2, "2"}, steps::Type{Field::EffectEdit3, "3"},
        steps::Type{Field::EffectEdit4, "4"}, close, activate, steps::Type{Field::AllHaulsEdit, "30"}, leave}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseBatchArguments(test::ArgumentsOf(c.arguments));
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed)) << c.arguments.size();
    EXPECT_EQ(CommandLineSteps(std::get<BatchOptions>(parsed)), c.steps);
  }
}

// Help and version print their text and run nothing, so the "--trials 0" beside them is never
// judged; with both given, help wins whatever the order.
TEST(BatchHelp, HelpAndVersionPrintAndRunNothing) {
  for (const char* request : {"--help", "--version"}) {
    const BatchOutcome outcome = RunBatch({"--trials", "0", request, "--format", "json"});
    EXPECT_EQ(outcome.exitStatus, ExitClean) << request;
    EXPECT_TRUE(outcome.usageError.empty()) << request;
    EXPECT_EQ(outcome.output, std::string(request) == "--help" ? HelpText() : VersionText()) << request;
  }
  EXPECT_EQ(RunBatch({"--version", "--help"}).output, HelpText());
}

TEST(BatchJson, MessagesWithQuotesAndControlCharactersStayValidJson) {
  // The mean's quote, backslash and tab must be escaped so the message reads back unchanged.
  const BatchOutcome outcome = RunBatch(Quick({"--mean", "a\"b\\\tc", "--var", "1"}));
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  EXPECT_EQ(Texts(Json(outcome)["errors"]),
            (std::vector<std::string>{"'a\"b\\\tc' is not a valid floating point value."}));
}

TEST(BatchJson, RunFromMeanAndVarianceShowsTheGeneratedDataSet) {
  // Generating from mean 1 and variance 2 fills the boxes: 50+25+12+6+3+2+1 = 99 hauls with
  // catches and 50+50+36+24+15+12+7 = 194 caught.
  const BatchOutcome outcome = RunBatch(Quick({"--mean", "1", "--var", "2"}));
  EXPECT_EQ(outcome.exitStatus, ExitClean);
  const QJsonObject json = Json(outcome);
  EXPECT_EQ(Texts(json["counts"]), (std::vector<std::string>{"50", "25", "12", "6", "3", "2", "1", "0", "0", "0", "0",
                                                             "0", "0", "0", "0"}));
  EXPECT_EQ(Text(json, "all_hauls"), "200");
  EXPECT_EQ(Text(json, "hauls_with_catches"), "Hauls with catches = 99");
  EXPECT_EQ(Text(json, "total_caught"), "Total caught = 194  ");
  EXPECT_EQ(Text(json, "mean"), "0.9700");
  EXPECT_EQ(Text(json, "variance"), "1.8181");
}

// The typed texts go into the boxes once; a second press generates from the
// mean and variance that the first run's rebuild wrote there.
TEST(BatchJson, TheSecondPressFromMeanAndVarianceStartsFromTheRecalculatedBoxes) {
  // One run from the default display values rebuilds the boxes with a new mean and variance.
  const QJsonObject once = Json(RunBatch(Quick({"--mean", "0.7419", "--var", "1.8995"})));
  EXPECT_EQ(Text(once, "all_hauls"), "269");
  EXPECT_EQ(Text(once, "mean"), "0.7174");
  EXPECT_EQ(Text(once, "variance"), "1.6959");
  const QJsonObject fromShown = Json(RunBatch(Quick({"--mean", "0.7174", "--var", "1.6959"})));
  // The second of two runs must match one run started from the first run's recalculated mean and
  // variance.
  const QJsonObject twice = Json(RunBatch(Quick({"--mean", "0.7419", "--var", "1.8995", "--runs", "2"})));
  EXPECT_EQ(Texts(twice["counts"]), Texts(fromShown["counts"]));
  EXPECT_EQ(Text(twice, "all_hauls"), Text(fromShown, "all_hauls"));
  EXPECT_EQ(Text(twice, "mean"), Text(fromShown, "mean"));
}

// The warnings and mean follow the typed counts: 201 hauls with catches sets the over-200 warning
// and shows "####"; All Hauls 20 is below the 21 hauls with catches; an emptied All Hauls gives 46
// / 2 = 23; and "6  " over "60  " reads as 6 / 60 = 0.1000.
TEST(BatchJson, WarningsAndLabelsFollowTheTypedTexts) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool over200;
    bool catchesExceedHauls;
    const char* mean;
    const char* testLabel;
  };
  const char* lower = "Lower 95% confidence limit of effect (difference in means) > 0";
  const std::vector<Case> cases{
      {"more than 200 hauls with catches", {"--counts", "201"}, true, false, "####", lower},
      {"more hauls with catches than hauls", {"--all-hauls", "20"}, false, true, "2.2999", lower},
      {"All Hauls emptied reads as 2", {"--all-hauls", ""}, false, true, "23", lower},
      {"trailing blanks dropped", {"--counts", "6  ", "--all-hauls", "60  "}, false, false, "0.1000", lower},
      {"SE test", {"--test", "se"}, false, false, "0.7419", "SE of difference between means < 50% of expected reduction."},
      {"SE test, criterion typed", {"--test", "se", "--criterion", "25"}, false, false, "0.7419",
       "SE of difference between means < 25% of expected reduction."},
  };
  for (const Case& c : cases) {
    const QJsonObject json = Json(RunBatch(Quick(c.arguments)));
    EXPECT_EQ(json["over_200_warning"], QJsonValue(c.over200)) << c.name;
    EXPECT_EQ(json["catches_exceed_hauls_warning"], QJsonValue(c.catchesExceedHauls)) << c.name;
    EXPECT_EQ(Text(json, "mean"), c.mean) << c.name;
    EXPECT_EQ(Text(json, "test_label"), c.testLabel) << c.name;
  }
}

TEST(BatchJson, CountBoxesNotNamedGetZero) {
  // "3, 4" fills box 1 with "3" and box 2 with " 4": 3 + 4 = 7 hauls with catches and 1·3 + 2·4 =
  // 11 caught.
  const QJsonObject json = Json(RunBatch(Quick({"--counts", "3, 4"})));
  EXPECT_EQ(Texts(json["counts"]), (std::vector<std::string>{"3", " 4", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                                             "0", "0", "0", "0"}));
  EXPECT_EQ(Text(json, "hauls_with_catches"), "Hauls with catches = 7");
  EXPECT_EQ(Text(json, "total_caught"), "Total caught = 11  ");
}

TEST(BatchJson, OddTrialSizeIsMadeEvenByTheRun) {
  // The odd size 61 is shown as 62 in the row heading, while 120 keeps its heading.
  const QJsonObject json = Json(RunBatch(Quick({"--hauls", "61,120,240,480"})));
  EXPECT_EQ(Texts(json["grid"].toArray()[1])[0], " 62 hauls");
  EXPECT_EQ(Texts(json["grid"].toArray()[2])[0], "   120 hauls");
}

TEST(BatchJson, CellsUseTheGivenDecimalSeparator) {
  // With "," as the separator every cell and the mean use a comma.
  const QJsonObject json = Json(RunBatch(Quick({}), ","));
  for (const std::string& cell : ResultCells(json)) EXPECT_NE(cell.find(','), std::string::npos) << cell;
  EXPECT_EQ(Text(json, "mean"), "0,7419");
}

// ---- CSV ----

std::vector<std::string> Lines(const std::string& text) {
  // Splits the text at each line end; a last line without one is not returned and fails the
  // expectation below.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

std::string Trimmed(std::string text) {
  // Only leading blanks are removed, which is all the cell padding there is.
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

TEST(BatchCsv, TheGridWithUnpaddedNumbers) {
  // Both separators must give the same CSV, built from the full-stop JSON cells, so CSV numbers
  // always use a full stop.
  for (const std::string separator : {".", ","}) {
    const BatchOutcome csv = RunBatch(Quick({"--hauls", "61,120,240,480"}, "csv"), separator);
    EXPECT_EQ(csv.exitStatus, ExitClean);
    const std::vector<std::string> lines = Lines(csv.output);
    ASSERT_EQ(lines.size(), 5u) << csv.output;
    // The header is "hauls" followed by the effects, and each row is the evened size followed by
    // its cells without their padding.
    EXPECT_EQ(lines[0], "hauls,30,50,70,90");

    const std::vector<std::string> cells = ResultCells(Json(RunBatch(Quick({"--hauls", "61,120,240,480"}), ".")));
    const std::vector<std::string> sizes{"62", "120", "240", "480"};
    for (int row = 1; row <= 4; ++row) {
      std::string expected = sizes[row - 1];
      for (int column = 1; column <= 4; ++column) expected += "," + Trimmed(cells[(row - 1) * 4 + column - 1]);
      EXPECT_EQ(lines[row], expected) << "separator " << separator;
    }
  }
}

TEST(BatchCsv, CellsWithoutAPercentageAreEmpty) {
  // The emptied count box leaves every cell at the placeholder, written as an empty CSV field,
  // while the header echoes the typed effects.
  const BatchOutcome csv = RunBatch(Quick({"--counts", "", "--effects", "-30,0,99,100"}, "csv"));
  EXPECT_EQ(csv.exitStatus, ExitErrorsReported);
  EXPECT_EQ(csv.output, "hauls,-30,0,99,100\n60,,,,\n120,,,,\n240,,,,\n480,,,,\n");
}

TEST(BatchCsv, EmptyGridCellsStayEmpty) {
  // A default WindowState has empty headings as well, so every field is empty.
  io::WindowState state;
  EXPECT_EQ(io::CsvForm(state, "."), "hauls,,,,\n,,,,\n,,,,\n,,,,\n,,,,\n");
}

// ---- Text ----

TEST(BatchText, GridLabelsBoxesWarningsAndErrors) {
  // The emptied seventh box makes the rebuild fail, so the text shows the default data's labels
  // and displays, with the typed All Hauls of 20.
  const BatchOutcome outcome = RunBatch({"--trials", "20", "--all-hauls", "20", "--counts", "10,5,2,1,2,1,,0"});
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  const std::string& text = outcome.output;
  const std::vector<std::string> expectedInOrder{
      "Effect as % =", "60 hauls", "480 hauls", "Total caught = 46  \n", "Hauls with catches = 21\n",
      "Trials run for each cell = 20   \n", "Lower 95% confidence limit of effect (difference in means) > 0\n",
      " 1:10 ", " 7: ", "All hauls: 20\n", "Mean: 0.7419\n", "Variance: 1.8995\n",
      "Error: '' is not a valid integer value.\nError: '' is not a valid integer value.\n"};
  std::size_t at = 0;
  // Each part must be found after the end of the one before it, which checks their order.
  for (const std::string& part : expectedInOrder) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "'" << part << "' after position " << at << " in\n" << text;
    at = found + part.size();
  }
  // The rebuild stopped at the emptied box before it judged the counts.
  EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
}

TEST(BatchText, ShownWarningsAreListed) {
  // With All Hauls 20 below the 21 hauls with catches, the warning is listed with its padding
  // kept.
  const std::string text = RunBatch({"--trials", "20", "--all-hauls", "20"}).output;
  EXPECT_NE(text.find("Warning: " + std::string("  CATCHES WITH HAULS > ALL HAULS!    ") + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Scale down"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorvel::batch
