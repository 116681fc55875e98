// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/sweep_options.h"

#include <algorithm>
#include <array>

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

// A scenario line may name any option but these. AllowedInScenario refuses exactly these nine, and
// every other name passes.
constexpr std::array<std::string_view, 9> NotInScenarios{"format", "table",  "scenarios", "save-study", "report",
                                                         "study-name", "threads", "help",  "version"};
// The options whose scenario value may be a JSON number as well as a text. TakesJsonNumber answers
// from this list alone.
constexpr std::array<std::string_view, 7> NumberOptions{"runs",          "target-power", "precision-trials", "max-hauls",
                                                       "data-uncertainty", "hauls-per-day", "cost-per-day"};
// Each of these three also appears in NumberOptions, so TakesExactNumber true always implies
// TakesJsonNumber true.
constexpr std::array<std::string_view, 3> ExactNumberOptions{"target-power", "hauls-per-day", "cost-per-day"};

}  // namespace

void AppendSweepOptions(std::vector<BatchOption>& table) {
  table.push_back({"scenarios", "FILE|-",
                   "run each JSON line of FILE (- for standard input) as its own run; print one JSON line each", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     // The text is kept as given, "-" included. Whether the file can be opened is
                     // not checked here.
                     options.scenariosFile = text;
                     return std::nullopt;
                   }});
  table.push_back({"threads", "N", "with --scenarios, run N scenarios side by side (one per core when not given)", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     // Only 1 to MostThreads (256) is taken. "0", "300" or "two" gives the refusal
                     // below, with the text quoted.
                     const std::optional<std::int32_t> threads = WholeNumberWithin(text, 1, MostThreads);
                     if (!threads) {
                       return "--threads takes a whole number from 1 to " + std::to_string(MostThreads) + ", not " +
                              Quoted(text);
                     }
                     // Set only when the option is given. Left empty, the help text's one scenario
                     // per core applies.
                     options.threads = threads;
                     return std::nullopt;
                   }});
}

// The missing-scenarios case is settled first, so --threads alone gets its own message rather than
// the general one.
Refusal SweepCompanionsRefusal(const std::map<std::string, std::string, std::less<>>& given) {
  if (!given.contains("scenarios")) {
    if (given.contains("threads")) return "--threads is given only with --scenarios";
    return std::nullopt;
  }
  // `given` is ordered by name, so the refusal names the first other option in that order. Given
  // format, runs and scenarios, it names --format.
  for (const auto& [name, text] : given) {
    if (name != "scenarios" && name != "threads") {
      return "--scenarios takes no other option but --threads; --" + name + " belongs in the scenario lines";
    }
  }
  return std::nullopt;
}

bool AllowedInScenario(std::string_view option) {
  return std::find(NotInScenarios.begin(), NotInScenarios.end(), option) == NotInScenarios.end();
}

bool TakesJsonNumber(std::string_view option) {
  return std::find(NumberOptions.begin(), NumberOptions.end(), option) != NumberOptions.end();
}

bool TakesExactNumber(std::string_view option) {
  return std::find(ExactNumberOptions.begin(), ExactNumberOptions.end(), option) != ExactNumberOptions.end();
}

}  // namespace quorvel::batch
