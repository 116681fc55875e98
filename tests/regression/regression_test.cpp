// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds every seed and regression input of each fuzz target through the
// target's checks, naming the input that breaks one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "checks/failure.h"
#include "checks/fuzz_checks.h"

namespace quorvel::fuzz {
namespace {

// Carries a check's message out as an exception, so one failing input is reported and the loop
// goes on to the next.
struct CheckFailure {
  std::string what;
};

// Throws instead of returning, so control leaves the failing check at the point of failure.
[[noreturn]] void ThrowFailure(const std::string& what) { throw CheckFailure{what}; }

// The name is also the target's folder name under corpus and regressions. The check takes raw
// bytes and their length.
struct Target {
  const char* name;
  void (*check)(const std::uint8_t*, std::size_t);
};

// Lets googletest show a parameter by its target name in messages.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

const Target Targets[] = {
    {"readings", CheckReadings},
    {"user_actions", CheckUserActions},
    {"mean_var", CheckMeanVar},
    {"csv_records", CheckCsvRecords},
    {"observer_records", CheckObserverRecords},
    {"study", CheckStudy},
    {"scenario_line", CheckScenarioLine},
};

// Collects the regular files of corpus/<target> and regressions/<target> under QUORVEL_FUZZ_DIR. A
// missing folder is skipped, and files come in whatever order directory_iterator yields them.
std::vector<std::filesystem::path> KeptInputs(const std::string& target) {
  std::vector<std::filesystem::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(QUORVEL_FUZZ_DIR) / kind / target;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  return inputs;
}

class KeptFuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(KeptFuzzInputs, PassEveryCheck) {
  // Installed before any check runs, so a failure throws CheckFailure rather than taking the
  // default path.
  SetFailureHandler(ThrowFailure);
  const auto inputs = KeptInputs(GetParam().name);
  // A target without kept inputs means the corpus went missing.
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const auto& path : inputs) {
    std::ifstream file(path, std::ios::binary);
    // Read in binary mode, so the check sees the file's bytes exactly.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    try {
      GetParam().check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const CheckFailure& failure) {
      // A non-fatal failure naming the file, so every remaining input is still checked.
      ADD_FAILURE() << path.string() << ": " << failure.what;
    }
  }
}

// One test per target, named after the target.
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptFuzzInputs, ::testing::ValuesIn(Targets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::fuzz
