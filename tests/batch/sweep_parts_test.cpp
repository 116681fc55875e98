// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a sweep: JSON on one line, the members of a line as written,
// a line read as options, results kept in order, and the progress line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "io/json_lines.h"
#include "batch/line_reader.h"
#include "batch/ordered_work.h"
#include "batch/scenario_line.h"
#include "batch/sweep_progress.h"
#include "batch_invocation.h"

namespace quorvel::batch {
namespace {

using io::JsonMember;
using io::ObjectMembers;
using io::OneLineJson;

// One JSON text and the single line it must become; name labels the instantiated case.
struct OneLineCase {
  const char* name;
  const char* json;
  const char* line;
};

class OneLine : public ::testing::TestWithParam<OneLineCase> {};

// OneLineJson removes blanks between tokens and writes ", " and ": " as shown. Inside strings
// every blank stays, and an escaped quote does not end the string. A bare scalar keeps its digits
// as written, so " 1.50 " becomes "1.50".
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

// Qt's reader skips one mark at the very start; the scanner reads the same.
TEST(ObjectMembers, SkipAMarkBeforeTheObjectAsTheJsonReaderDoes) {
  // The mark is skipped and does not count as part of the first member.
  const std::vector<JsonMember> members = ObjectMembers("\xEF\xBB\xBF {\"id\": 1, \"runs\": \"2\"}");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "id");
  EXPECT_EQ(members[1].value, "\"2\"");
}

// A JSON text and the offset of its first raw control character, or nullopt when it has none.
struct ControlCase {
  const char* name;
  std::string json;
  std::optional<std::size_t> at;
};

class RawControl : public ::testing::TestWithParam<ControlCase> {};

// Blanks between tokens, such as tab, CR and LF, are allowed, as are escapes like "\t". Only raw
// characters below 0x20 inside strings count, 0x7F not among them. In "{\"a\": \"b\tc\"}", offset
// 8 is the tab after b.
TEST_P(RawControl, IsFoundInsideStringsOnly) { EXPECT_EQ(io::RawControlCharacter(GetParam().json), GetParam().at); }

INSTANTIATE_TEST_SUITE_P(
    Texts, RawControl,
    ::testing::Values(ControlCase{"None", "{\"a\": \"b c\", \"d\": [1, \"\\t\"]}", std::nullopt},
                      ControlCase{"BlanksBetweenTokens", "{\n\t\"a\":\r\n 1}", std::nullopt},
                      ControlCase{"TabInAValue", "{\"a\": \"b\tc\"}", 8},
                      ControlCase{"LineBreakInAName", "{\"a\nb\": 1}", 3},
                      ControlCase{"NulAfterAnEscapedQuote", std::string("{\"a\": \"\\\"\0\"}", 12), 9},
                      ControlCase{"DeleteIsNoControlCharacter", "{\"a\": \"\x7F\"}", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A scenario line with the id it echoes as raw JSON text and either the arguments it becomes or
// its exact usage error.
struct LineCase {
  const char* name;
  std::string line;
  const char* id;
  std::vector<const char*> arguments;  // after the program's name; empty with an error
  std::string error;                   // empty when the line is valid
};

class ScenarioLines : public ::testing::TestWithParam<LineCase> {};

// The id is checked before the outcome, because a refused line still echoes it, as null when it is
// missing or repeated.
TEST_P(ScenarioLines, GiveArgumentsOrAUsageErrorAndTheId) {
  const ScenarioLine scenario = ReadScenarioLine(GetParam().line);
  EXPECT_EQ(scenario.id, GetParam().id);
  if (GetParam().error.empty()) {
    ASSERT_FALSE(scenario.usageError) << *scenario.usageError;
    // A valid line's arguments always start with the program name, and then each member as
    // --name=value.
    QStringList expected{"quorvel-batch"};
    for (const char* argument : GetParam().arguments) expected << QString::fromUtf8(argument);
    EXPECT_EQ(scenario.arguments, expected);
  } else {
    ASSERT_TRUE(scenario.usageError);
    EXPECT_EQ(*scenario.usageError, GetParam().error);
  }
}

// Members become options in their written order, with "_" turned into "-". Numbers are allowed
// only for some options: 3.0 becomes 3 and 8.05E1 becomes 80.5, while a target written without an
// exponent keeps all its digits. Strings are kept whole, blanks and a leading "=" included.
// Duplicates are found after escapes are undone, and a name longer than 80 characters is cut to 80
// with "..." in the message.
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
        LineCase{"TrueForRuns", R"({"runs": true})", "null", {}, "member 'runs' takes a JSON string or number"},
        // A mark before the line is skipped by the JSON reader: the members
        // it holds are read, and a refused one refused.
        LineCase{"MarkBeforeTheLine", "\xEF\xBB\xBF{\"id\": \"m\", \"runs\": 2}", R"("m")", {"--runs=2"}, ""},
        LineCase{"MarkBeforeAForbiddenMember", "\xEF\xBB\xBF{\"id\": 7, \"threads\": 2}", "7", {},
                 "member 'threads' is not allowed in a scenario line"},
        // Qt's reader drops a mark at the start of a string; the text keeps
        // it, as on the command line, and a name that begins with one is
        // another name.
        LineCase{"MarkAtTheStartOfAText", "{\"var\": \"\xEF\xBB\xBF" "2\", \"mean\": \"1\"}", "null",
                 {"--var=\xEF\xBB\xBF" "2", "--mean=1"}, ""},
        LineCase{"MarkAtTheStartOfAName", "{\"id\": 6, \"\xEF\xBB\xBF" "runs\": 2, \"runs\": 3}", "6", {},
                 "unknown member '\xEF\xBB\xBF" "runs'"},
        LineCase{"RawTabInAText", "{\"id\": 8, \"criterion\": \"4\t\"}", "null", {},
                 "not JSON: raw control character U+0009 in a string at character 26"},
        LineCase{"LongMemberNameCut", "{\"" + std::string(5000, 'n') + "\": 1}", "null", {},
                 "unknown member '" + std::string(80, 'n') + "...'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The options' own checks answer for a line as for a command line.
TEST(ScenarioLineRun, OptionFaultsAreTheCommandLinesMessages) {
  // The result line carries the id first and then the message the command line would give. The
  // value 0.5 is echoed as written.
  const ScenarioResult result = RunScenarioLine(R"({"id": "k", "runs": 0.5})", NumberFormat{});
  EXPECT_EQ(result.exitStatus, ExitUsage);
  EXPECT_EQ(result.line, "{\"id\": \"k\", \"usage_error\": \"--runs takes a whole number of 1 or more, not '0.5'\"}\n");
}

TEST(OrderedWork, WritesInTheOrderAddedWhateverOrderTheWorkEnds) {
  std::string written;
  std::uint64_t lastCount = 0;
  {
    // The second argument is the window, and the write callback gets the finished results with the
    // count written so far. The block scope destroys the work before its output is checked.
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
  // The count passed to the last write is the total number of items written.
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
        // Item 0 blocks until release, so no result can be written and every later result is held
        // back.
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
  // The loop waits up to 10 s for the feeder to add Window items. The extra 100 ms gives a fifth
  // Add time to go through if the window did not stop it.
  while (added.load() < Window && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(added.load(), Window);
  EXPECT_EQ(written.load(), 0u);
  // Releasing item 0 lets the output flow, which unblocks the feeder, so the join cannot hang.
  release.set_value();
  feeder.join();
  work.Finish();
  EXPECT_EQ(written.load(), 50u);
}

// Stopped from its own Write, as when the output can no longer be written:
// nothing more is written and Add refuses, though items were at work.
TEST(OrderedWork, StopsFromTheWriteAndTakesNoMore) {
  std::string written;
  std::atomic<int> worked = 0;
  // The write callback calls Stop through this std::function, which is filled in only after work
  // exists.
  std::function<void()> stop;
  OrderedWork work(
      3, 8,
      [&](const std::string& item) {
        ++worked;
        return item + "\n";
      },
      [&](std::string_view results, std::uint64_t) {
        written += results;
        stop();
      });
  stop = [&work] { work.Stop(); };
  int added = 0;
  while (added < 1000 && work.Add(std::to_string(added))) ++added;
  work.Finish();
  EXPECT_LT(added, 1000);
  EXPECT_FALSE(work.Add("late"));
  ASSERT_FALSE(written.empty());
  // Whatever was written is an in-order prefix of the first nine items, and no item is worked that
  // was not added.
  EXPECT_TRUE(std::string("0\n1\n2\n3\n4\n5\n6\n7\n8\n").starts_with(written)) << written;
  EXPECT_LE(worked.load(), added);
}

// A result known beforehand keeps its place among the items worked on.
TEST(OrderedWork, ResultsAddedWholeKeepTheirPlace) {
  std::string written;
  {
    OrderedWork work(
        2, 4, [](const std::string& item) { return item + "\n"; },
        [&](std::string_view results, std::uint64_t) { written += results; });
    for (int i = 0; i < 20; ++i) {
      // AddResult puts a ready-made result in sequence without working on it. Items 0, 3, 6 and so
      // on are known ones here.
      EXPECT_TRUE(i % 3 == 0 ? work.AddResult("known " + std::to_string(i) + "\n") : work.Add(std::to_string(i)));
    }
    work.Finish();
  }
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += (i % 3 == 0 ? "known " : "") + std::to_string(i) + "\n";
  EXPECT_EQ(written, expected);
}

// Long items are held no more than the bytes allow, however wide the
// window: while the first is held back, the second waits.
TEST(OrderedWork, TakesNoMoreThanTheBytesWhileTheOutputIsHeldBack) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::atomic<std::uint64_t> written = 0;
  OrderedWork work(
      2, 100,
      [&](const std::string& item) {
        if (item.starts_with('0')) released.wait();
        // Each result is a single character, so the byte bound is met by the items added, not by
        // the results.
        return std::string(1, item[0]);
      },
      [&](std::string_view, std::uint64_t count) { written = count; }, 1000);
  std::atomic<int> added = 0;
  std::thread feeder([&] {
    for (int i = 0; i < 10; ++i) {
      work.Add(std::to_string(i) + std::string(600, 'x'));
      ++added;
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (added.load() < 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(added.load(), 1);
  release.set_value();
  feeder.join();
  work.Finish();
  EXPECT_EQ(written.load(), 10u);
}

// Lines as they come from a descriptor, the bound 8 bytes.
struct LineReadCase {
  const char* name;
  std::string input;
  // Each read result is in order, with "<too long>" standing for a line the reader refused.
  std::vector<std::string> lines;  // "<too long>" for a line beyond the bound
};

class LinesRead : public ::testing::TestWithParam<LineReadCase> {};

TEST_P(LinesRead, WithinTheBoundOrToldTooLong) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = test::WriteFile(dir.filePath("in"), QByteArray::fromStdString(GetParam().input));
  // LineReader reads a raw POSIX descriptor, so the file is opened with open and closed after
  // reading.
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  LineReader reader(descriptor, 8);
  std::vector<std::string> lines;
  std::string line;
  // TooLong drops the whole line and reading goes on after its end, so the next line is still
  // returned.
  for (LineReader::Next next; (next = reader.Read(line)) != LineReader::Next::End;) {
    lines.push_back(next == LineReader::Next::TooLong ? "<too long>" : line);
  }
  ::close(descriptor);
  EXPECT_EQ(lines, GetParam().lines);
  // Error stays 0 on every case, so a too-long line is not counted as a read error.
  EXPECT_EQ(reader.Error(), 0);
}

// A trailing CR is stripped and not counted against the bound, so 8 characters before "\r\n" fit
// while 9 do not. A last line without a newline is still returned, even one ending in a bare "\r".
INSTANTIATE_TEST_SUITE_P(
    Inputs, LinesRead,
    ::testing::Values(
        LineReadCase{"Empty", "", {}},
        LineReadCase{"LineEnds", "a\r\nb\n\nc", {"a", "b", "", "c"}},
        LineReadCase{"AtTheBound", "12345678\n12345678\r\n", {"12345678", "12345678"}},
        LineReadCase{"OneByteBeyond", "123456789\nok\n", {"<too long>", "ok"}},
        LineReadCase{"CarriageReturnBeyond", "123456789\r\nok", {"<too long>", "ok"}},
        LineReadCase{"FarBeyond", std::string(200000, 'x') + "\nok\n" + std::string(70000, 'y'), {"<too long>", "ok", "<too long>"}},
        LineReadCase{"LastLineAtTheBound", "ok\n12345678\r", {"ok", "12345678"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgressCase {
  const char* name;
  std::uint64_t done;
  double seconds;
  std::optional<std::uint64_t> total;
  const char* text;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, ShowsLinesRateAndTimeLeftWhenTheTotalIsKnown) {
  // ProgressText takes the lines done, the seconds taken and the total lines when known.
  EXPECT_EQ(ProgressText(GetParam().done, GetParam().seconds, GetParam().total), GetParam().text);
}

// 1200 lines in 30 s is 40 lines/s, and the 5000 left take 125 s, shown as 2:05. The 7200 left at
// 1 line/s take 2:00:00, and 1 left at 1.5 lines/s takes 0.67 s, rounded up to 0:01. With no total
// or no rate, no time left is shown.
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
  // The blank middle line counts, but a final newline starts no further line. "/dev/null" is not a
  // regular file, so it gives nullopt, as a missing file does.
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("a"), "{}\n\n{}\n")), 3u);
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("b"), "{}\n{}")), 2u);
  EXPECT_EQ(CountFileLines(test::WriteFile(dir.filePath("c"), "")), 0u);
  EXPECT_EQ(CountFileLines("/dev/null"), std::nullopt);
  EXPECT_EQ(CountFileLines(dir.filePath("missing").toStdString()), std::nullopt);
}

}  // namespace
}  // namespace quorvel::batch
