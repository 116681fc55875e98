// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps: JSON Lines of scenarios in, one JSON line out for each, in order,
// the same bytes however many threads run them and however the lines are
// split between processes.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>

#include <cstdlib>
#include <sstream>

#include "batch/scenario_line.h"
#include "io/json_lines.h"
#include "batch_invocation.h"
#include "non_regular_files.h"

namespace quorvel::batch {
namespace {

using io::JsonMember;
using io::ObjectMembers;
using test::Invoke;
using test::JsonOf;
using test::WriteFile;

// Splits on '\n' with getline, so a trailing line end adds no empty entry, a last line without one
// still counts, and empty text gives no lines; blank lines in the middle stay as empty strings.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every line, the last included, gets its own '\n', so an empty vector joins to an empty string
// and LinesOf(Joined(v)) gives v back for lines without '\n'.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Scenarios of every kind: data sets, tests, settings, repeated runs, runs
// from mean and variance, errors of the model, and lines that cannot run.
std::vector<std::string> MixedScenarios(int count) {
  // Eight templates taken in turn; the blank one and the one that is not JSON, like the duplicate
  // "runs", are lines other tests here show answered with a usage error.
  const char* kinds[] = {
      R"({"id": "s%", "counts": "10,5,2", "all_hauls": "62", "test": "se", "trials": "12"})",
      R"({"id": %, "trials": "9", "effects": "20,40,60,80", "runs": 2})",
      R"({"trials": "7", "mean": "1.%", "var": "3"})",
      R"({"id": {"n": %}, "trials": "11", "counts": "", "test": "lower"})",
      "",
      R"({"id": "dup%", "runs": 1, "runs": 2})",
      R"(not a scenario %)",
      R"({"id": [%], "trials": "8", "hauls": "10,20,40,80", "criterion": "30"})",
  };
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    // The index picks the template cyclically: with eight kinds, i = 9 takes the second one and
    // gives "id": 9.
    std::string line = kinds[i % std::size(kinds)];
    // Only the first '%' is replaced, by the line's index, so ids stay distinct across the sweep;
    // for i = 2 the mean becomes "1.2", and the blank template, having no mark, stays empty.
    if (const std::size_t mark = line.find('%'); mark != std::string::npos) line.replace(mark, 1, std::to_string(i));
    lines.push_back(line);
  }
  return lines;
}

// Each test gets its own temporary directory, and a directory that could not be made fails the
// test in SetUp before any file is written.
class Sweep : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Write(const std::string& name, const std::string& text) const {
    return WriteFile(dir_.filePath(QString::fromStdString(name)), QByteArray::fromStdString(text));
  }
  // Names a file in the test's directory without creating it; Path("") gives the directory itself,
  // which the fault test reads to get "Is a directory".
  std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

 private:
  // Removed with its contents when the fixture is destroyed, so the files of one test never reach
  // another.
  QTemporaryDir dir_;
};

// Each entry pairs a scenario line with the id its answer must echo and whether that answer is a
// usage error rather than a grid.
TEST_F(Sweep, AnswersEveryLineOnceInTheOrderGiven) {
  const struct {
    const char* line;
    QJsonValue id;
    bool usageError;
  } lines[] = {
      {R"({"id": "first", "trials": "5"})", QStringLiteral("first"), false},
      {"", QJsonValue::Null, true},
      {R"({"id": 2, "trials": "5", "trials": "5"})", 2, true},
      {"{\"id\": 3, \"trials\": ", QJsonValue::Null, true},
      {R"({"id": {"fleet": "north"}, "trials": "5", "counts": "1,x"})", QJsonObject{{"fleet", "north"}}, true},
      {R"({"trials": "5", "counts": ""})", QJsonValue::Null, false},
      {R"({"id": "last", "trials": "5"})", QStringLiteral("last"), false},
  };
  std::string input;
  for (const auto& line : lines) input += std::string(line.line) + "\n";
  // Dropping the final '\n' checks that a last line without its line end is still read and
  // answered.
  input.pop_back();  // the last line without its line end
  // Three threads run the seven lines side by side, so the order of the answers is checked against
  // parallel work.
  const BatchOutcome outcome = Invoke({"--scenarios", Write("in.jsonl", input), "--threads", "3"});
  // Faulty lines make the exit status report errors, yet the invocation itself is no usage error.
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  EXPECT_TRUE(outcome.usageError.empty()) << outcome.usageError;

  const std::vector<std::string> output = LinesOf(outcome.output);
  ASSERT_EQ(output.size(), std::size(lines)) << outcome.output;
  for (std::size_t i = 0; i < output.size(); ++i) {
    SCOPED_TRACE(lines[i].line);
    const QJsonObject json = JsonOf(output[i]);
    // The id comes back as it was written, string, number or object, and as null when the line has
    // none or could not be parsed.
    EXPECT_EQ(json["id"], lines[i].id);
    EXPECT_EQ(json.contains("usage_error"), lines[i].usageError);
    // A grid is present exactly when the line has no usage error; the empty counts line carries
    // errors yet still answers with a grid.
    EXPECT_EQ(json.contains("grid"), !lines[i].usageError);
  }
  // output[5] is the line with empty counts: it answers, but with two entries in its errors array.
  EXPECT_EQ(JsonOf(output[5])["errors"].toArray().size(), 2);
}

// A line prints what --format json prints for the same options, members in
// the same order, on one line after its id.
TEST_F(Sweep, LineIsTheJsonFormOfItsOptions) {
  const std::string records = Write("records.csv", "catch\n1\n0\n3\n0\n2\n");
  const struct {
    const char* line;
    std::vector<std::string> options;
  } cases[] = {
      {R"({"id": "a"})", {}},
      {R"({"id": "b", "counts": "3,4", "all_hauls": "40", "test": "se", "trials": "30", "runs": 2})",
       {"--counts", "3,4", "--all-hauls", "40", "--test", "se", "--trials", "30", "--runs", "2"}},
      {R"({"id": "c", "mean": "0.9", "var": "2.5", "trials": "25", "criterion": "4 "})",
       {"--mean", "0.9", "--var", "2.5", "--trials", "25", "--criterion", "4 "}},
      {R"({"id": "d", "counts": "", "trials": "5"})", {"--counts", "", "--trials", "5"}},
      {R"({"id": "f", "trials": "10", "target_power": 80, "precision_trials": 100, "max_hauls": 200, "curve": "4:8:4"})",
       {"--trials", "10", "--target-power", "80", "--precision-trials", "100", "--max-hauls", "200", "--curve", "4:8:4"}},
  };
  std::string input;
  for (const auto& scenario : cases) input += scenario.line + std::string("\n");
  // The data line is built here and not in cases because its path lies in the temporary directory;
  // its options are built in the loop below.
  input += R"({"id": "e", "data": ")" + records + R"(", "trials": "15"})" + "\n";
  const std::vector<std::string> output = LinesOf(Invoke({"--scenarios", Write("in.jsonl", input)}).output);
  ASSERT_EQ(output.size(), std::size(cases) + 1);

  // Running to i == size(cases) covers the appended data line as well, whose options come from the
  // second branch of the conditional.
  for (std::size_t i = 0; i <= std::size(cases); ++i) {
    std::vector<std::string> options =
        i < std::size(cases) ? cases[i].options : std::vector<std::string>{"--data", records, "--trials", "15"};
    SCOPED_TRACE(output[i]);
    // The standalone run needs --format json to print the form the line is compared with.
    options.insert(options.end(), {"--format", "json"});
    const std::string alone = Invoke(options).output;

    // The id must be the first member; every id here is a string, hence the fixed prefix.
    EXPECT_TRUE(output[i].starts_with("{\"id\": \"")) << output[i];
    QJsonObject line = JsonOf(output[i]);
    // QJsonObject equality ignores member order, so the id is removed, the rest compared here, and
    // the order of the names checked separately below.
    line.remove("id");
    EXPECT_EQ(line, JsonOf(alone));
    std::vector<std::string> lineNames;
    for (const JsonMember& member : ObjectMembers(output[i])) lineNames.push_back(member.name);
    // Starting with "id" states that the line is the standalone members in the same order,
    // preceded only by the id.
    std::vector<std::string> aloneNames{"id"};
    for (const JsonMember& member : ObjectMembers(alone)) aloneNames.push_back(member.name);
    EXPECT_EQ(lineNames, aloneNames);
  }
}

TEST_F(Sweep, SameBytesWhateverTheThreads) {
  // One thread gives the reference bytes; the output is compared byte for byte, not as parsed
  // JSON, so spacing and number digits must match too.
  const std::string input = Write("in.jsonl", Joined(MixedScenarios(60)));
  const BatchOutcome one = Invoke({"--scenarios", input, "--threads", "1"});
  ASSERT_EQ(LinesOf(one.output).size(), 60u);
  for (const char* threads : {"2", "4", "7"}) {
    EXPECT_EQ(Invoke({"--scenarios", input, "--threads", threads}).output, one.output) << threads << " threads";
  }
}

// The maps share their cells out over the worker pool inside each line,
// while the lines themselves run side by side; a rate taken as a JSON
// number keeps the digits it was written with.
TEST_F(Sweep, MapsAndFieldUnitsInALineAreTheJsonFormWhateverTheThreads) {
  const std::string line =
      R"({"id": "m", "curve": "20:200:20", "map_effects": "10:90:20", "precision_trials": 300, "target_power": 80,)"
      R"( "max_hauls": 400, "map_means": "0.3,1.5", "map_ratios": "2.6", "hauls_per_day": 1.10, "cost_per_day": 99.5})";
  std::string input;
  // Four copies of the same line run at once, each sharing out its map cells over the pool.
  for (int i = 0; i < 4; ++i) input += line + "\n";
  const std::string path = Write("maps.jsonl", input);
  const BatchOutcome one = Invoke({"--scenarios", path, "--threads", "1"});
  // Printing the output on failure shows which line stopped the run from being clean.
  EXPECT_EQ(one.exitStatus, ExitClean) << one.output;
  const std::vector<std::string> lines = LinesOf(one.output);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Invoke({"--scenarios", path, "--threads", "4"}).output, one.output);

  QJsonObject json = JsonOf(lines[0]);
  json.remove("id");
  // The standalone command passes "1.10" as text while the line gives the JSON number 1.10;
  // equality means the written digits were kept.
  EXPECT_EQ(json, JsonOf(Invoke({"--curve", "20:200:20", "--map-effects", "10:90:20", "--precision-trials", "300",
                                 "--target-power", "80", "--max-hauls", "400", "--map-means", "0.3,1.5", "--map-ratios",
                                 "2.6", "--hauls-per-day", "1.10", "--cost-per-day", "99.5", "--format", "json"})
                            .output));
  EXPECT_EQ(json["map"].toObject()["hauls"].toArray().size(), 10);
  // Two entries, one for each of the two values given in map_means.
  EXPECT_EQ(json["rate_map"].toArray().size(), 2);
  // The fourth target_power result must carry days.
  EXPECT_FALSE(json["target_power"].toObject()["results"].toArray()[3].toObject()["days"].isNull());
}

// Lines whose data uncertainty runs on the shared pool while other lines run
// beside them: the resamples' answers are the same bytes whatever the threads.
TEST_F(Sweep, DataUncertaintySameBytesWhateverTheThreads) {
  const std::vector<std::string> lines = {
      R"({"id": 1, "target_power": 80, "data_uncertainty": 6, "precision_trials": 200, "max_hauls": 1000})",
      R"({"id": 2, "target_power": "90", "data_uncertainty": "4", "precision_trials": "150", "test": "se"})",
      R"({"id": 3, "counts": "3,1", "target_power": 80, "data_uncertainty": 5, "precision_trials": 100})",
      R"({"id": 4, "counts": "0", "target_power": 80, "data_uncertainty": 2, "precision_trials": 100})",
      R"({"id": 5, "data_uncertainty": 2})",
      R"({"id": 6, "target_power": 80, "data_uncertainty": 2.5})",
      R"({"id": 7, "counts": "12,4,1", "all_hauls": "40", "target_power": 70, "data_uncertainty": 7,)"
      R"( "precision_trials": 120, "effects": "20,40,60,80"})",
  };
  const std::string input = Write("in.jsonl", Joined(lines));
  const BatchOutcome one = Invoke({"--scenarios", input, "--threads", "1"});
  const std::vector<std::string> out = LinesOf(one.output);
  ASSERT_EQ(out.size(), lines.size());
  // The lines at these indices answer with a data_uncertainty object holding four results.
  for (const int answered : {0, 1, 2, 6}) {
    const QJsonObject line = JsonOf(out[answered]);
    ASSERT_TRUE(line["data_uncertainty"].isObject()) << out[answered];
    EXPECT_EQ(line["data_uncertainty"].toObject()["results"].toArray().size(), 4);
  }
  // The resample count is the 6 asked for on the first line.
  EXPECT_EQ(JsonOf(out[0])["data_uncertainty"].toObject()["resamples"].toInt(), 6);
  // counts "0" leaves no haul with catches, so the member is null and not a usage error.
  EXPECT_TRUE(JsonOf(out[3])["data_uncertainty"].isNull()) << "no haul with catches";
  EXPECT_EQ(JsonOf(out[4])["usage_error"].toString(), "--data-uncertainty needs --target-power");
  // 2.5 is refused as a resample count, making the whole line a usage error.
  EXPECT_TRUE(JsonOf(out[5]).contains("usage_error")) << "not a whole number";
  for (const char* threads : {"2", "4"}) {
    EXPECT_EQ(Invoke({"--scenarios", input, "--threads", threads}).output, one.output) << threads << " threads";
  }
}

// Split into pieces, one task each, joined in order: a scheduler's array
// job gives what one process gives.
TEST_F(Sweep, PiecesJoinedInOrderGiveTheWholeSweep) {
  // Pieces of 11 from 41 lines give starts 0, 11, 22 and 33, the last piece holding 8 lines
  // through the std::min bound.
  const std::vector<std::string> lines = MixedScenarios(41);
  const std::string whole = Invoke({"--scenarios", Write("all.jsonl", Joined(lines))}).output;
  std::string joined;
  for (std::size_t start = 0; start < lines.size(); start += 11) {
    // Each piece keeps the lines and ids it has in the whole sweep, so the joined outputs can
    // match it byte for byte.
    const std::vector<std::string> piece(lines.begin() + start, lines.begin() + std::min(lines.size(), start + 11));
    joined += Invoke({"--scenarios", Write("piece" + std::to_string(start), Joined(piece))}).output;
  }
  EXPECT_EQ(joined, whole);
}

// name becomes the suffix of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P.
struct ExitCase {
  const char* name;
  const char* input;
  int exitStatus;
};

class SweepExit : public Sweep, public ::testing::WithParamInterface<ExitCase> {};

// Even failing lines must leave the invocation free of a usage error; only the exit status tells
// them apart.
TEST_P(SweepExit, CleanOnlyWhenEveryLineIs) {
  const BatchOutcome outcome = Invoke({"--scenarios", Write("in.jsonl", GetParam().input)});
  EXPECT_EQ(outcome.exitStatus, GetParam().exitStatus);
  EXPECT_TRUE(outcome.usageError.empty()) << outcome.usageError;
}

// An empty input counts as clean (status 0), while a blank line, an error reported in a result or
// a refused option such as runs 0 each make the status 1.
INSTANTIATE_TEST_SUITE_P(
    Statuses, SweepExit,
    ::testing::Values(ExitCase{"AllClean", "{\"trials\": \"4\"}\n{\"trials\": \"5\", \"test\": \"se\"}\n", 0},
                      ExitCase{"NoLines", "", 0},
                      ExitCase{"AnErrorReported", "{\"trials\": \"4\"}\n{\"trials\": \"4\", \"counts\": \"\"}\n", 1},
                      ExitCase{"ABlankLine", "{\"trials\": \"4\"}\n\n", 1},
                      ExitCase{"AnOptionRefused", "{\"trials\": \"4\", \"runs\": 0}\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults of the command line or an unreadable input give ExitUsage with one message and no output
// at all.
TEST_F(Sweep, CommandLineFaultsAndAnUnreadableInputRunNothing) {
  const std::string input = Write("in.jsonl", "{}\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--scenarios", Path("missing.jsonl")},
       "quorvel-batch: " + Path("missing.jsonl") + ": cannot be read: No such file or directory"},
      {{"--scenarios", Path("")}, "quorvel-batch: " + Path("") + ": cannot be read: Is a directory"},
      {{"--scenarios", input, "--trials", "5"},
       "quorvel-batch: --scenarios takes no other option but --threads; --trials belongs in the scenario lines"},
      {{"--scenarios", input, "--format", "json"},
       "quorvel-batch: --scenarios takes no other option but --threads; --format belongs in the scenario lines"},
      {{"--threads", "2"}, "quorvel-batch: --threads is given only with --scenarios"},
      {{"--scenarios", input, "--threads", "0"}, "quorvel-batch: --threads takes a whole number from 1 to 256, not '0'"},
  };
  for (const auto& fault : cases) {
    const BatchOutcome outcome = Invoke(fault.arguments);
    EXPECT_EQ(outcome.exitStatus, ExitUsage) << fault.message;
    EXPECT_EQ(outcome.usageError, fault.message);
    EXPECT_TRUE(outcome.output.empty());
  }
}

// With streams given, the lines go to the output callback, not into outcome.output.
TEST_F(Sweep, StreamsGetTheLinesAndAProgressLineThatEnds) {
  const std::string input = Write("in.jsonl", Joined(MixedScenarios(9)));
  std::string lines;
  std::string progress;
  SweepStreams streams;
  streams.output = [&](std::string_view text) {
    lines += text;
    // An empty optional tells the sweep the write succeeded.
    return std::optional<std::string>();
  };
  streams.progress = [&](std::string_view text) {
    progress += text;
    return std::optional<std::string>();
  };
  const BatchOutcome outcome = Invoke({"--scenarios", input}, &streams);
  EXPECT_TRUE(outcome.output.empty());
  // The lines handed to the stream are the same bytes a run without streams returns.
  EXPECT_EQ(lines, Invoke({"--scenarios", input}).output);
  // Each drawing of the progress line starts with '\r' so it overwrites the one before.
  EXPECT_TRUE(progress.starts_with("\r")) << progress;
  EXPECT_NE(progress.find("\r9 lines done, "), std::string::npos) << progress;
  // The last drawing may carry blanks over a longer line drawn before it.
  ASSERT_TRUE(progress.ends_with("\n")) << progress;
  // Takes the last drawing, after the final '\r', and strips its trailing blanks and line end
  // before checking the remaining time.
  std::string last = progress.substr(progress.rfind('\r') + 1);
  last.erase(last.find_last_not_of(" \n") + 1);
  EXPECT_TRUE(last.ends_with(" 0:00 left")) << progress;
}

// A line beyond the bound is that line's usage error, read no further; the
// lines after it run. So does a line whose data never ends.
TEST_F(Sweep, LineTooLongOrDataEndlessIsThatLinesUsageError) {
  // blanks.csv is the data file that never ends, the case named in the comment above.
  const quorvel::test::EndlessPipe blanks(QString::fromStdString(Path("blanks.csv")), "", "       \n");
  ASSERT_TRUE(blanks.Made());
  const std::string head = R"({"trials": "4", "id": ")";
  // The two subtracted bytes are the closing "\"}", so the whole line is exactly MostLineBytes
  // long, as the next assertion checks.
  const std::string atTheBound = head + std::string(MostLineBytes - head.size() - 2, 'a') + "\"}";
  ASSERT_EQ(atTheBound.size(), MostLineBytes);
  const std::vector<std::string> lines{
      R"({"id": 1, "trials": "4"})",
      head + std::string(MostLineBytes, 'b') + "\"}",
      atTheBound,
      R"({"id": 4, "data": ")" + Path("blanks.csv") + R"("})",
      R"({"id": 5, "trials": "4"})",
  };
  // Two threads, so the later lines run while the long ones are handled.
  const BatchOutcome outcome = Invoke({"--scenarios", Write("in.jsonl", Joined(lines)), "--threads", "2"});
  EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
  EXPECT_TRUE(outcome.usageError.empty()) << outcome.usageError;
  const std::vector<std::string> output = LinesOf(outcome.output);
  ASSERT_EQ(output.size(), lines.size());
  EXPECT_TRUE(output[0].starts_with("{\"id\": 1, \"grid\": ")) << output[0];
  // The line is not read past the bound, so its id is unknown and answered as null.
  EXPECT_EQ(output[1], R"({"id": null, "usage_error": "the line is longer than 1 MiB"})");
  // A line of exactly the bound is read in full: its id keeps every 'a'.
  EXPECT_EQ(JsonOf(output[2])["id"].toString().size(), static_cast<qsizetype>(MostLineBytes - head.size() - 2));
  EXPECT_EQ(output[3], R"({"id": 4, "usage_error": ")" + Path("blanks.csv") + R"(:8388609: the file is larger than 64 MiB"})");
  EXPECT_TRUE(output[4].starts_with("{\"id\": 5, \"grid\": ")) << output[4];
}

// A stream that cannot take a line, or the progress line, ends the sweep at
// once: exit status 1, one line saying why, nothing more written.
TEST_F(Sweep, StreamThatCannotBeWrittenStopsTheSweep) {
  // Two hundred lines keep the sweep far from its end when a stream fails.
  const std::string input = Write("in.jsonl", Joined(MixedScenarios(200)));
  const std::string fault = "standard output: cannot be written: No space left on device";
  for (const bool progressFails : {false, true}) {
    SCOPED_TRACE(progressFails ? "progress" : "output");
    int calls = 0;
    std::string lines;
    SweepStreams streams;
    streams.output = [&](std::string_view text) -> std::optional<std::string> {
      // The output stream fails on its second call; the first line is kept.
      if (!progressFails && ++calls == 2) return fault;
      lines += text;
      return std::nullopt;
    };
    streams.progress = [&](std::string_view) -> std::optional<std::string> {
      if (progressFails) return fault;
      return std::nullopt;
    };
    const BatchOutcome outcome = Invoke({"--scenarios", input, "--threads", "2"}, &streams);
    EXPECT_EQ(outcome.exitStatus, ExitErrorsReported);
    // The stream's own reason comes back as the usage error, prefixed with the program name.
    EXPECT_EQ(outcome.usageError, "quorvel-batch: " + fault);
    EXPECT_LT(LinesOf(lines).size(), 200u);
    if (!progressFails) {
      // No write is tried after the failing one, so the count stays at 2.
      EXPECT_EQ(calls, 2);
    }
  }
}

// "-" reads standard input; inputClosed makes it closed from the start.
TEST_F(Sweep, StandardInputClosedAtTheStartIsSaid) {
  SweepStreams streams;
  streams.output = [](std::string_view) { return std::optional<std::string>(); };
  streams.inputClosed = true;
  const BatchOutcome outcome = Invoke({"--scenarios", "-"}, &streams);
  // A closed input is a usage fault, like an unreadable file, and nothing is written.
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  EXPECT_EQ(outcome.usageError, "quorvel-batch: -: cannot be read: standard input is closed");
  EXPECT_TRUE(outcome.output.empty());
}

// ---- The program as a process ----

QProcessEnvironment PlainEnvironment() {
  // Without LANG and with LC_ALL=C, system messages such as "No such file or directory" come in
  // the untranslated form the tests compare with.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LANG"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  return environment;
}

TEST_F(Sweep, ProcessWritesEachLineBeforeTheNextArrives) {
  QProcess process;
  process.setProcessEnvironment(PlainEnvironment());
  // Reading from "-" with the write channel held open, so the program cannot have seen the end of
  // its input.
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), {"--scenarios", "-"});
  ASSERT_TRUE(process.waitForStarted());
  process.write("{\"id\": 1, \"trials\": \"5\"}\n");
  // Standard input is still open: the line must come out all the same.
  std::string first;
  while (!first.ends_with('\n') && process.waitForReadyRead(30000)) first += process.readAllStandardOutput().toStdString();
  EXPECT_TRUE(first.starts_with("{\"id\": 1, \"grid\": ")) << first;
  process.write("{\"id\": 2, \"trials\": \"5\"}\n");
  // Closing the write channel lets the program reach the end of input and exit.
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(30000));
  const std::string rest = process.readAllStandardOutput().toStdString();
  EXPECT_TRUE(rest.starts_with("{\"id\": 2, \"grid\": ")) << rest;
  EXPECT_EQ(process.exitCode(), 0);
  // Standard error is no terminal here: no progress line.
  EXPECT_TRUE(process.readAllStandardError().isEmpty());
}

struct ProcessRun {
  // -1 stays only if the run yields no exit code to overwrite it.
  int exitStatus = -1;
  QByteArray output;
  QByteArray errors;
};

ProcessRun RunProcess(const QString& program, const QStringList& arguments, const std::string& input) {
  QProcess process;
  process.setProcessEnvironment(PlainEnvironment());
  // Standard input is the named file, so "/dev/null" gives an empty input.
  process.setStandardInputFile(QString::fromStdString(input));
  process.start(program, arguments);
  // EXPECT rather than ASSERT, so whatever the process wrote is still returned on a timeout.
  EXPECT_TRUE(process.waitForFinished(120000));
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST_F(Sweep, ProcessExitsTwoWithOneLineForAnUnreadableInput) {
  const ProcessRun run = RunProcess(QStringLiteral(QUORVEL_BATCH_BINARY), {"--scenarios", "/nonexistent/in.jsonl"}, "/dev/null");
  // Status 2 for an unreadable input, with the message as one line on standard error.
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_TRUE(run.output.isEmpty());
  EXPECT_EQ(run.errors, "quorvel-batch: /nonexistent/in.jsonl: cannot be read: No such file or directory\n");
}

// Peak memory of quorvel-batch on the arguments, its output thrown away.
long PeakKilobytes(const std::vector<std::string>& arguments) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back (up to 256 MB) before reusing
  // it, which would read as growth: the child reuses it at once instead.
  const char* given = std::getenv("ASAN_OPTIONS");
  // Appends to any options already set, ':' separating them, and an empty value is treated as
  // none.
  const std::string options = (given != nullptr && *given != '\0' ? std::string(given) + ":" : "") + "quarantine_size_mb=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
  // posix_spawn takes non-const char pointers; the strings outlive the spawn, and the final
  // nullptr ends argv.
  std::vector<char*> argv{const_cast<char*>(QUORVEL_BATCH_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output goes to /dev/null so no pipe fills up and blocks the child, and none of it stays in
  // this process.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // Passing environ hands the child the ASAN_OPTIONS set above.
  const int spawned = posix_spawn(&child, QUORVEL_BATCH_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and fills its resource usage; on Linux ru_maxrss is its peak resident
  // size in kilobytes.
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return usage.ru_maxrss;
}

// Lines leave as they are done: twenty times the lines (some 10 MB of
// output) need no more memory than a few.
TEST_F(Sweep, MemoryStaysFlatWhateverTheNumberOfLines) {
  // Each line has one trial, so the cost lies in reading and writing lines, not in the simulation.
  auto sweep = [this](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "{\"id\": " + std::to_string(i) + ", \"trials\": \"1\"}\n";
    return Write("lines" + std::to_string(lines), text);
  };
  const long few = PeakKilobytes({"--scenarios", sweep(400), "--threads", "2"});
  const long many = PeakKilobytes({"--scenarios", sweep(8000), "--threads", "2"});
  // Twenty times the lines may add under 3 MiB (3 × 1024 kB) of peak memory.
  EXPECT_LT(many - few, 3 * 1024) << few << " kB for 400 lines, " << many << " kB for 8000";
}

// The recipe of the README: GNU parallel cuts standard input into pieces of
// N lines, runs one quorvel-batch per piece and keeps their outputs in order.
TEST_F(Sweep, SplitByGnuParallelAndJoinedGivesTheSameBytes) {
  const QString parallel = QStandardPaths::findExecutable(QStringLiteral("parallel"));
  // GNU parallel must be installed; the message says where to get it.
  ASSERT_FALSE(parallel.isEmpty()) << "GNU parallel is missing (Debian package parallel; scripts/quorvel-dev installs it)";
  const std::string input = Write("in.jsonl", Joined(MixedScenarios(300)));

  const ProcessRun single = RunProcess(QStringLiteral(QUORVEL_BATCH_BINARY), {"--scenarios", "-"}, input);
  // The mixed scenarios include blank and unparsable lines, so the single run reports errors.
  EXPECT_EQ(single.exitStatus, 1);  // the mix holds faulty lines
  ASSERT_EQ(single.output.count('\n'), 300);
  // --pipe cuts standard input into pieces, -N 75 puts 75 lines in each, four pieces here, and
  // --keep-order prints their outputs in input order.
  const ProcessRun split = RunProcess(
      parallel, {"--pipe", "--keep-order", "-N", "75", QStringLiteral(QUORVEL_BATCH_BINARY), "--scenarios", "-"}, input);
  // Byte equality with the single run shows that splitting changes neither the answers nor their
  // order.
  EXPECT_EQ(split.output, single.output);
}

}  // namespace
}  // namespace quorvel::batch
