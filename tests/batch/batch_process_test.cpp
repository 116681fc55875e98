// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a process: what goes to which stream, the exit status,
// and the decimal separator taken from the user's locale.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>
#include <vector>

namespace {

// What a finished child process returned; exitStatus stays -1 until it is filled.
struct ProcessResult {
  int exitStatus = -1;
  std::string output;
  std::string errors;
};

// Starts the built program from the QUORVEL_BATCH_BINARY path with LANG and LC_NUMERIC removed and
// LC_ALL set, so the number format comes only from the locale argument, "C" by default. It waits
// up to 60000 ms for the program to finish.
ProcessResult RunProgram(const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LANG"));
  environment.remove(QStringLiteral("LC_NUMERIC"));
  environment.insert(QStringLiteral("LC_ALL"), locale);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), arguments);
  // A timeout fails the test, but the code and streams are still read.
  EXPECT_TRUE(process.waitForFinished(60000));
  // A crash makes the exit status abnormal and fails here.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

// Arguments for one process run and the exit code it must give.
struct ExitCase {
  const char* name;
  QStringList arguments;
  int exitStatus;
};

class ProgramExit : public ::testing::TestWithParam<ExitCase> {};

// Status 2 is a usage error: nothing on standard output and exactly one line on standard error.
// Any other status must leave standard error empty and print something, so a run with errors
// (status 1) still prints its output.
TEST_P(ProgramExit, StatusAndStreams) {
  const ProcessResult result = RunProgram(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, GetParam().exitStatus) << result.errors;
  if (GetParam().exitStatus == 2) {
    EXPECT_TRUE(result.output.empty()) << result.output;
    ASSERT_FALSE(result.errors.empty());
    // The first line end must be the last character, so the message is a single line ending in its
    // only '\n'.
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "not one line: " << result.errors;
  } else {
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_FALSE(result.output.empty());
  }
}

// Status 1 comes from texts the parser accepts but a box refuses, such as an emptied count or
// mean; status 2 comes from the parser. Letters of another script in the criterion give status 0.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ProgramExit,
    ::testing::Values(ExitCase{"Clean", {"--trials", "10", "--format", "json"}, 0},
                      ExitCase{"CleanText", {"--trials", "10"}, 0},
                      ExitCase{"ErrorReportedStillPrints", {"--trials", "10", "--counts", "", "--format", "csv"}, 1},
                      ExitCase{"MeanNotANumber", {"--trials", "10", "--mean", "", "--var", "1"}, 1},
                      ExitCase{"UnknownOption", {"--trials", "10", "--seed", "1"}, 2},
                      ExitCase{"BadCount", {"--counts", "1.5"}, 2},
                      ExitCase{"MeanAlone", {"--mean", "1"}, 2},
                      ExitCase{"NoRuns", {"--runs", "0"}, 2},
                      ExitCase{"ValueAfterEquals", {"--trials=10", "--format=csv"}, 0},
                      ExitCase{"OneDash", {"-trials", "10"}, 2},
                      ExitCase{"OptionTwice", {"--trials", "10", "--trials=10"}, 2},
                      ExitCase{"ArabicIndicDigitInACount", {"--counts", "10,\u0663"}, 2},
                      ExitCase{"FullWidthDigitInAllHauls", {"--all-hauls", "\uFF15"}, 2},
                      ExitCase{"LettersOfAnotherScriptInTheCriterion", {"--trials", "10", "--criterion", "\u0416\u0416"}, 0},
                      ExitCase{"CriterionWithAnEmptyPosition", {"--trials", "10", "--criterion", "1 2"}, 0},
                      ExitCase{"Help", {"--help"}, 0},
                      ExitCase{"Version", {"--version"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Under de_DE the JSON box texts use a comma, while the CSV is byte for byte the same as under "C"
// and still holds full stops.
TEST(ProgramLocale, CellsAndBoxesUseTheLocaleSeparatorButCsvAFullStop) {
  const ProcessResult json = RunProgram({"--trials", "10", "--format", "json"}, QStringLiteral("de_DE.UTF-8"));
  EXPECT_EQ(json.exitStatus, 0) << json.errors;
  EXPECT_NE(json.output.find("\"mean\": \"0,7419\""), std::string::npos) << json.output;
  EXPECT_NE(json.output.find("\"variance\": \"1,8995\""), std::string::npos) << json.output;

  const ProcessResult csv = RunProgram({"--trials", "10", "--format", "csv"}, QStringLiteral("de_DE.UTF-8"));
  const ProcessResult csvInC = RunProgram({"--trials", "10", "--format", "csv"});
  EXPECT_EQ(csv.output, csvInC.output);
  EXPECT_NE(csv.output.find('.'), std::string::npos);
}

// A separator of two bytes ("\u066B" in Qt's data for ar_EG) is still one
// character: each cell gets the blanks of its characters, not its bytes.
TEST(ProgramLocale, CellsArePaddedByCharactersWithAMultiByteSeparator) {
  // Twenty trials per cell under ar_EG, whose separator is checked in every cell below.
  const ProcessResult json = RunProgram({"--trials", "20", "--format", "json"}, QStringLiteral("ar_EG.UTF-8"));
  EXPECT_EQ(json.exitStatus, 0) << json.errors;
  // Row 0 of the grid holds the effect headings and column 0 the size headings, so the cells are
  // rows 1 to 4 and columns 1 to 4.
  const QJsonArray grid = QJsonDocument::fromJson(QByteArray::fromStdString(json.output)).object()["grid"].toArray();
  ASSERT_EQ(grid.size(), 5) << json.output;
  for (int row = 1; row < 5; ++row) {
    for (int column = 1; column < 5; ++column) {
      const QString cell = grid[row].toArray()[column].toString();
      const QString text = cell.trimmed();
      // Every cell must hold the separator U+066B.
      ASSERT_TRUE(text.contains(QChar(0x066B))) << cell.toStdString();
      const qsizetype blanks = cell.size() - text.size();
      // The padding is counted in QString characters, where U+066B is one unit: a three-character
      // value such as 5٫3 gets 11 blanks, four characters get 9 and five get 7, the same as the
      // full-stop widths in the percentage pattern of batch_run_test.
      EXPECT_EQ(blanks, text.size() <= 3 ? 11 : text.size() == 4 ? 9 : 7) << cell.toStdString();
    }
  }
}

// A typed mean is read with the user's separator.
TEST(ProgramLocale, TypedMeanFollowsTheLocale) {
  // "1,0" is a valid mean only where the comma is the decimal separator.
  const QStringList arguments{"--trials", "4", "--mean", "1,0", "--var", "2", "--format", "json"};
  EXPECT_EQ(RunProgram(arguments, QStringLiteral("de_DE.UTF-8")).exitStatus, 0);
  const ProcessResult inC = RunProgram(arguments);
  // Under "C" the box refuses "1,0": the status is 1 and the message appears in the printed
  // output, not on standard error.
  EXPECT_EQ(inC.exitStatus, 1);
  EXPECT_NE(inC.output.find("'1,0' is not a valid floating point value."), std::string::npos) << inC.output;
}

// The var value is built from UTF-16, with U+FEFF put first as a QChar.
TEST(ProgramArguments, ALeadingByteOrderMarkReachesTheVarBox) {
  // Built from UTF-16: a QString made from UTF-8 drops the mark itself.
  const QString markedTwo = QChar(0xFEFF) + QStringLiteral("2");
  const ProcessResult result = RunProgram({"--trials", "4", "--mean", "1", "--var", markedTwo, "--format", "json"},
                                          QStringLiteral("C.UTF-8"));
  // The Var box refuses the marked text, so the run reports an error and exits with 1.
  EXPECT_EQ(result.exitStatus, 1) << result.errors;
  EXPECT_NE(result.output.find("\"errors\": [\"'\uFEFF2' is not a valid floating point value.\"]"), std::string::npos)
      << result.output;
}

// Each of these options must start a help line, found as a line end, two blanks, the option and a
// blank, and nothing may go to standard error.
TEST(ProgramArguments, HelpAndVersionGoToStandardOutput) {
  const ProcessResult help = RunProgram({"--help"});
  EXPECT_TRUE(help.errors.empty()) << help.errors;
  for (const char* option : {"--counts", "--all-hauls", "--mean", "--var", "--effects", "--hauls", "--trials",
                             "--criterion", "--test", "--runs", "--format", "--help", "--version"}) {
    EXPECT_NE(help.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
  const ProcessResult version = RunProgram({"--version"});
  // The version text must be the whole output.
  EXPECT_EQ(version.output, "quorvel-batch " QUORVEL_VERSION "\n");
  EXPECT_TRUE(version.errors.empty()) << version.errors;
}

}  // namespace
