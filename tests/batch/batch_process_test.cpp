// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a process: what goes to which stream, the exit status,
// and the decimal separator taken from the user's locale.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <string>
#include <vector>

namespace {

struct ProcessResult {
  int exitStatus = -1;
  std::string output;
  std::string errors;
};

ProcessResult RunProgram(const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LANG"));
  environment.remove(QStringLiteral("LC_NUMERIC"));
  environment.insert(QStringLiteral("LC_ALL"), locale);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

struct ExitCase {
  const char* name;
  QStringList arguments;
  int exitStatus;
};

class ProgramExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ProgramExit, StatusAndStreams) {
  const ProcessResult result = RunProgram(GetParam().arguments);
  EXPECT_EQ(result.exitStatus, GetParam().exitStatus) << result.errors;
  if (GetParam().exitStatus == 2) {
    EXPECT_TRUE(result.output.empty()) << result.output;
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << "not one line: " << result.errors;
  } else {
    EXPECT_TRUE(result.errors.empty()) << result.errors;
    EXPECT_FALSE(result.output.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ProgramExit,
    ::testing::Values(ExitCase{"Clean", {"--trials", "10", "--format", "json"}, 0},
                      ExitCase{"CleanText", {"--trials", "10"}, 0},
                      ExitCase{"ErrorReportedStillPrints", {"--trials", "10", "--counts", "", "--format", "csv"}, 1},
                      ExitCase{"MeanNotANumber", {"--trials", "10", "--mean", "", "--var", "1"}, 1},
                      ExitCase{"UnknownOption", {"--trials", "10", "--seed", "1"}, 2},
                      ExitCase{"BadCount", {"--counts", "1.5"}, 2},
                      ExitCase{"MeanAlone", {"--mean", "1"}, 2},
                      ExitCase{"NoRuns", {"--runs", "0"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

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

// A typed mean is read with the user's separator.
TEST(ProgramLocale, TypedMeanFollowsTheLocale) {
  const QStringList arguments{"--trials", "4", "--mean", "1,0", "--var", "2", "--format", "json"};
  EXPECT_EQ(RunProgram(arguments, QStringLiteral("de_DE.UTF-8")).exitStatus, 0);
  const ProcessResult inC = RunProgram(arguments);
  EXPECT_EQ(inC.exitStatus, 1);
  EXPECT_NE(inC.output.find("'1,0' is not a valid floating point value."), std::string::npos) << inC.output;
}

}  // namespace
