// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a sweep: JSON on one line, the members of a line as written,
// a line read as options, results kept in order, and the progress line.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "io/json_lines.h"
#include "batch/ordered_work.h"
#include "batch/scenario_line.h"
#include "batch/sweep_progress.h"
#include "batch_invocation.h"

namespace quorvel::batch {
namespace {

using io::JsonMember;
using io::ObjectMembers;
using io::OneLineJson;

struct OneLineCase {
  const char* name;
  const char* json;
  const char* line;
};

class OneLine : public ::testing::TestWithParam<OneLineCase> {};

TEST_P(OneLine, DropsBlanksBetweenTokensOnly) { EXPECT_EQ(OneLineJson(GetParam().json), GetParam().line); }

INSTANTIATE_TEST_SUITE_P(
    Texts, OneLine,
    ::testing::Values(OneLineCase{"Pretty", "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": true\n}\n", "{\"a\": [1, 2], \"b\": true}"},
                      OneLineCase{"Packed", "{\"a\":[1,2],\"b\":{\"c\":null}}", "{\"a\": [1, 2], \"b\": {\"c\": null}}"},
                      OneLineCase{"BlanksInStringsStay", "[\"   17.0\", \"a , b : c\"]", "[\"   17.0\", \"a , b : c\"]"},
                      OneLineCase{"EscapedQuoteDoesNotEndTheString", "[\"say \\\"x , y\\\"\" ,\t\"\\\\\"]",
                                  "[\"say \\\"x , y\\\"\", \"\\\\\"]"},
                      OneLineCase{"Scalar", " 1.50 ", "1.50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectMembers, KeepsRepeatsAndValuesAsWrittenAndUndoesEscapesInNames) {
  const std::vector<JsonMember> members =
      ObjectMembers(R"( { "id" : {"x": [1, "}"]} , "\u0069d":1.50,"runs":"2", "e": [] } )");
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].name, "id");
  EXPECT_EQ(members[0].value, R"({"x": [1, "}"]})");
  EXPECT_EQ(members[1].name, "id");
  EXPECT_EQ(members[1].value, "1.50");
  EXPECT_EQ(members[2].name, "runs");
  EXPECT_EQ(members[2].value, R"("2")");
  EXPECT_EQ(members[3].value, "[]");
  EXPECT_TRUE(ObjectMembers("{}").empty());
}

struct LineCase {
  const char* name;
  const char* line;
  const char* id;
  std::vector<const char*> arguments;  // after the program's name; empty with an error
  const char* error;                   // empty when the line is valid
};

class ScenarioLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScenarioLines, GiveArgumentsOrAUsageErrorAndTheId) {
  const ScenarioLine scenario = ReadScenarioLine(GetParam().line);
  EXPECT_EQ(scenario.id, GetParam().id);
  if (std::string(GetParam().error).empty()) {
    ASSERT_FALSE(scenario.usageError) << *scenario.usageError;
    QStringList expected{"quorvel-batch"};
    for (const char* argument : GetParam().arguments) expected << QString::fromUtf8(argument);
    EXPECT_EQ(scenario.arguments, expected);
  } else {
    ASSERT_TRUE(scenario.usageError);
    EXPECT_EQ(*scenario.usageError, GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioLines,
    ::testing::Values(
        LineCase{"StringId", R"({"id": "s1", "counts": "10,5,2", "all_hauls": "62", "test": "se"})", R"("s1")",
                 {"--counts=10,5,2", "--all-hauls=62", "--test=se"}, ""},
        LineCase{"NumberIdAsWritten", R"({"id": 1.50, "trials": "1000"})", "1.50", {"--trials=1000"}, ""},
        LineCase{"ObjectIdOnOneLine", "{\"id\": {\"fleet\" :\t\"north\", \"years\": [2019,2020]}}",
                 R"({"fleet": "north", "years": [2019, 2020]})", {}, ""},
        LineCase{"MissingIdIsNull", R"({"runs": 2})", "null", {"--runs=2"}, ""},
        LineCase{"NullId", R"({"id": null})", "null", {}, ""},
        LineCase{"NumbersForOptionsThatAreNoBoxText", R"({"runs": 3.0})", "null", {"--runs=3"}, ""},
        LineCase{"TargetKeepsEveryDigitWritten", R"({"target_power": 50.000000000000000001})", "null",
                 {"--target-power=50.000000000000000001"}, ""},
        LineCase{"TargetWithAnExponentFromItsDouble", R"({"target_power": 8.05E1})", "null", {"--target-power=80.5"},
                 ""},
        LineCase{"TextsKeptWhole", R"({"criterion": "1 2", "mean": " 0,5", "var": "=2"})", "null",
                 {"--criterion=1 2", "--mean= 0,5", "--var==2"}, ""},
        LineCase{"FilesAllowed", R"({"data": "a.csv", "study": "s.json"})", "null", {"--data=a.csv", "--study=s.json"}, ""},
        LineCase{"Blank", "", "null", {}, "blank line"},
        LineCase{"BlanksOnly", " \t ", "null", {}, "blank line"},
        LineCase{"NotJson", "{\"id\": 1,", "null", {}, "not JSON: unterminated object at character 10"},
        LineCase{"Array", "[1, 2]", "null", {}, "not a JSON object"},
        LineCase{"DuplicateMember", R"({"id": "d", "trials": "5", "trials": "6"})", R"("d")", {},
                 "member 'trials' is given more than once"},
        LineCase{"DuplicateThroughAnEscape", R"({"id": 4, "runs": 1, "r\u0075ns": 2})", "4", {},
                 "member 'runs' is given more than once"},
        LineCase{"DuplicateIdEchoesNone", R"({"id": 1, "id": 2})", "null", {}, "member 'id' is given more than once"},
        LineCase{"DashInsteadOfUnderscore", R"({"id": 5, "all-hauls": "62"})", "5", {}, "unknown member 'all-hauls'"},
        LineCase{"UnknownMember", R"({"seed": "1"})", "null", {}, "unknown member 'seed'"},
        LineCase{"Format", R"({"format": "csv"})", "null", {}, "member 'format' is not allowed in a scenario line"},
        LineCase{"SaveStudy", R"({"save_study": "s.json"})", "null", {},
                 "member 'save_study' is not allowed in a scenario line"},
        LineCase{"Scenarios", R"({"scenarios": "-"})", "null", {}, "member 'scenarios' is not allowed in a scenario line"},
        LineCase{"Threads", R"({"threads": 2})", "null", {}, "member 'threads' is not allowed in a scenario line"},
        LineCase{"Help", R"({"help": ""})", "null", {}, "member 'help' is not allowed in a scenario line"},
        LineCase{"NumberForABoxText", R"({"trials": 500})", "null", {}, "member 'trials' takes a JSON string"},
        LineCase{"TrueForRuns", R"({"runs": true})", "null", {}, "member 'runs' takes a JSON string or number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The options' own checks answer for a line as for a command line.
TEST(ScenarioLineRun, OptionFaultsAreTheCommandLinesMessages) {
  const ScenarioResult result = RunScenarioLine(R"({"id": "k", "runs": 0.5})", NumberFormat{});
  EXPECT_EQ(result.exitStatus, ExitUsage);
  EXPECT_EQ(result.line, "{\"id\": \"k\", \"usage_error\": \"--runs takes a whole number of 1 or more, not '0.5'\"}\n");
}

TEST(OrderedWork, WritesInTheOrderAddedWhateverOrderTheWorkEnds) {
  std::string written;
  std::uint64_t lastCount = 0;
  {
    OrderedWork work(
        4, 8,
        [](const std::string& item) {
          // Earlier items take longer, so they end after later ones.
          std::this_thread::sleep_for(std::chrono::microseconds(100 * (40 - std::stoi(item) % 40)));
          return item + "\n";
        },
        [&](std::string_view results, std::uint64_t count) {
          written += results;
          lastCount = count;
        });
    for (int i = 0; i < 100; ++i) work.Add(std::to_string(i));
    work.Finish();
  }
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(written, expected);
  EXPECT_EQ(lastCount, 100u);
}

// While the first item holds the output back, Add takes no more than the
// window and then waits; the results leave once the first is done.
TEST(OrderedWork, TakesNoMoreThanTheWindowWhileTheOutputIsHeldBack) {
  constexpr std::size_t Window = 4;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<std::uint64_t> written = 0;
  OrderedWork work(
      2, Window,
      [&](const std::string& item) {
        if (item == "0") released.wait();
        return item;
      },
      [&](std::string_view, std::uint64_t count) { written = count; });
  std::atomic<std::uint64_t> added = 0;
  std::thread feeder([&] {
    for (int i = 0; i < 50; ++i) {
      work.Add(std::to_string(i));
      ++added;
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (added.load() < Window && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(added.load(), Window);
  EXPECT_EQ(written.load(), 0u);
  release.set_value();
  feeder.join();
  work.Finish();
  EXPECT_EQ(written.load(), 50u);
}

struct ProgressCase {
  const char* name;
  std::uint64_t done;
  double seconds;
  std::optional<std::uint64_t> total;
  const char* text;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, ShowsLinesRateAndTimeLeftWhenTheTotalIsKnown) {
  EXPECT_EQ(ProgressText(GetParam().done, GetParam().seconds, GetParam().total), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Progress,
    ::testing::Values(ProgressCase{"TotalKnown", 1200, 30, 6200, "1200 lines done, 40.0 lines/s, 2:05 left"},
                      ProgressCase{"FromAPipe", 1200, 30, std::nullopt, "1200 lines done, 40.0 lines/s"},
                      ProgressCase{"HoursLeft", 10, 10, 7210, "10 lines done, 1.0 lines/s, 2:00:00 left"},
                      ProgressCase{"PartOfASecondRoundsUp", 3, 2, 4, "3 lines done, 1.5 lines/s, 0:01 left"},
                      ProgressCase{"NothingYet", 0, 0, 50, "0 lines done, 0.0 lines/s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountFileLines, CountsEveryLineOfARegularFileAndNothingElse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("a"), "{}\n\n{}\n")), 3u);
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("b"), "{}\n{}")), 2u);
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("c"), "")), 0u);
  EXPECT_EQ(CountFileLines("/dev/null"), std::nullopt);
  EXPECT_EQ(CountFileLines(dir.filePath("missing").toStdString()), std::nullopt);
}

}  // namespace
}  // namespace quorvel::batch
