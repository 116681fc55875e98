// SPDX-License-Identifier: GPL-3.0-or-later
// One sweep process against one process per scenario: 1,000 scenarios of
// 500 trials per cell over several data sets (typed counts and observer
// records) and both tests. Each way is timed five times; the medians
// give the ratio, and every line of the sweep must equal the line built
// from its own process's JSON.
//   quorvel-bench-sweep [--scenarios N] [--timings K]
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/json_lines.h"

namespace {

struct Scenario {
  std::string id;
  std::vector<std::string> options;  // as on a command line

  // Options are read as name/value pairs: the leading "--" is dropped and dashes become
  // underscores, so {"--all-hauls", "62"} adds "all_hauls": "62" after the id.
  std::string Line() const {
    std::string line = "{\"id\": \"" + id + "\"";
    for (std::size_t i = 0; i < options.size(); i += 2) {
      std::string name = options[i].substr(2);
      std::replace(name.begin(), name.end(), '-', '_');
      line += ", \"" + name + "\": \"" + options[i + 1] + "\"";
    }
    return line + "}\n";
  }
};

// Catches of a haul, one record a line, for the data sets read from files.
QByteArray Records(const std::vector<int>& haulsCatching, int hauls) {
  // Hauls are numbered from 1, and haulsCatching[k] hauls catch k + 1. For {12, 6, 3, 1, 1} and
  // 75, hauls 1 to 12 catch 1, 13 to 18 catch 2, 19 to 21 catch 3, 22 catches 4 and 23 catches 5,
  // and hauls 24 to 75 catch 0.
  QByteArray text = "haul,catch\n";
  int written = 0;
  for (std::size_t k = 0; k < haulsCatching.size(); ++k) {
    for (int i = 0; i < haulsCatching[k]; ++i) text += QByteArray::number(++written) + "," + QByteArray::number(int(k) + 1) + "\n";
  }
  while (written < hauls) text += QByteArray::number(++written) + ",0\n";
  return text;
}

std::vector<Scenario> MakeScenarios(int count, const QTemporaryDir& dir) {
  // The two file paths are taken here, and the files are written just below, before any scenario
  // runs.
  const std::vector<std::vector<std::string>> dataSets = {
      {"--counts", "10,5,2,1,2,1", "--all-hauls", "62"},
      {"--counts", "4,1", "--all-hauls", "120"},
      {"--counts", "20,9,4,2,1,0,1", "--all-hauls", "90"},
      {"--counts", "30,12,6,3,2,1,1,0,1", "--all-hauls", "400"},
      {"--mean", "0.8", "--var", "2.4"},
      {"--data", dir.filePath("north.csv").toStdString()},
      {"--data", dir.filePath("south.csv").toStdString()},
  };
  QFile north(dir.filePath("north.csv"));
  QFile south(dir.filePath("south.csv"));
  // Exit status 2 marks a setup failure, apart from status 1, which means the lines differ.
  if (!north.open(QIODevice::WriteOnly) || !south.open(QIODevice::WriteOnly)) std::exit(2);
  north.write(Records({12, 6, 3, 1, 1}, 75));
  south.write(Records({7, 2, 1, 0, 0, 1}, 140));

  std::vector<Scenario> scenarios;
  for (int i = 0; i < count; ++i) {
    // The data set cycles with i % 7 and the test switches every seven scenarios, so each run of
    // fourteen gives every data set both tests. For example, scenarios 0 to 6 use "lower" and 7 to
    // 13 use "se".
    Scenario scenario{"s" + std::to_string(i), dataSets[i % dataSets.size()]};
    scenario.options.insert(scenario.options.end(), {"--test", i / 7 % 2 == 0 ? "lower" : "se", "--trials", "500"});
    scenarios.push_back(std::move(scenario));
  }
  return scenarios;
}

QStringList Arguments(const std::vector<std::string>& options) {
  QStringList arguments;
  for (const std::string& option : options) arguments << QString::fromStdString(option);
  return arguments;
}

// This waits with no time limit and accepts exit codes 0 and 1. A crash, a failure to finish or
// any higher code ends the benchmark with status 2. An empty input leaves standard input unset.
QByteArray Run(const QStringList& arguments, const QString& input = {}) {
  QProcess process;
  if (!input.isEmpty()) process.setStandardInputFile(input);
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1) {
    std::fprintf(stderr, "quorvel-batch failed: %s\n", process.readAllStandardError().constData());
    std::exit(2);
  }
  return process.readAllStandardOutput();
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// With an even count this averages the two middle timings.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int count = 1000;
  int timings = 5;
  // Flags are read in name/value pairs from the first argument on, so a value always follows its
  // name. An unknown name is skipped together with the word after it.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--scenarios") == 0) count = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--timings") == 0) timings = std::max(1, std::atoi(argv[i + 1]));
  }
  QTemporaryDir dir;
  if (!dir.isValid()) return 2;
  const std::vector<Scenario> scenarios = MakeScenarios(count, dir);
  const QString sweepFile = dir.filePath("sweep.jsonl");
  {
    QFile out(sweepFile);
    if (!out.open(QIODevice::WriteOnly)) return 2;
    for (const Scenario& scenario : scenarios) out.write(QByteArray::fromStdString(scenario.Line()));
  }

  std::vector<double> sweepSeconds;
  std::vector<double> processSeconds;
  bool same = true;
  for (int timing = 0; timing < timings; ++timing) {
    Clock::time_point start = Clock::now();
    const QByteArray sweep = Run({"--scenarios", sweepFile});
    sweepSeconds.push_back(SecondsSince(start));

    start = Clock::now();
    std::string lines;
    for (const Scenario& scenario : scenarios) {
      QStringList arguments = Arguments(scenario.options);
      arguments << "--format" << "json";
      // Each process's JSON is reduced to one line. Its opening brace is replaced by the id
      // member, which gives the line the sweep should print for that scenario.
      const std::string members = quorvel::io::OneLineJson(Run(arguments).toStdString());
      lines += "{\"id\": \"" + scenario.id + "\", " + members.substr(1) + "\n";
    }
    processSeconds.push_back(SecondsSince(start));
    // This must hold on every timing: the whole sweep output has to equal the joined lines exactly
    // and hold one line per scenario.
    same = same && sweep.toStdString() == lines && static_cast<int>(sweep.count('\n')) == count;
  }
  // The per-process time over the sweep time tells how many times faster the single sweep runs.
  std::printf("sweep/processes = %.2f, %s\n", Median(processSeconds) / Median(sweepSeconds),
              same ? "same lines" : "lines differ");
  return same ? 0 : 1;
}
