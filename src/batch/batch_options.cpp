// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line reading for quorvel-batch. A command line is either run as a
// whole or refused as a whole, before any step, with one line saying why.
#include "batch/batch_options.h"

#include <map>
#include <string_view>

#include "batch/file_options.h"
#include "batch/map_options.h"
#include "batch/option_table.h"
#include "batch/power_options.h"
#include "batch/sweep_options.h"

namespace quorvel::batch {

namespace {

// Searches the option table linearly by exact name and returns nullptr when none matches.
const BatchOption* OptionNamed(std::string_view name) {
  for (const BatchOption& option : BatchOptionTable()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

UsageError Refusal(std::string message) { return UsageError{std::move(message)}; }

}  // namespace

std::variant<BatchOptions, UsageError> ParseBatchArguments(const QStringList& arguments) {
  // Each given option's text, by name; an option without value has "".
  std::map<std::string, std::string, std::less<>> given;
  // Index 0 is the program's name and is skipped.
  for (qsizetype at = 1; at < arguments.size(); ++at) {
    const std::string argument = arguments[at].toStdString();
    // Anything not of the form "--name" is refused: "-x" gets a hint about the double dash, while
    // "-" and "--" alone are unexpected arguments.
    if (!argument.starts_with("--") || argument == "--") {
      if (argument.starts_with('-') && argument.size() > 1 && argument != "--") {
        return Refusal("unknown option " + Quoted(argument) + "; options begin with \"--\"");
      }
      return Refusal("unexpected argument " + Quoted(argument));
    }
    const std::size_t equals = argument.find('=');
    // The name runs to the first '=': "--a=b=c" names "a" with the value "b=c".
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const BatchOption* option = OptionNamed(name);
    if (!option) return Refusal("Unknown option '" + name + "'.");
    // A repeated option is refused before any value is consumed, even if both values match.
    if (given.contains(name)) return Refusal("--" + name + " is given more than once");
    std::string text;
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return Refusal("--" + name + " takes no value");
    } else if (equals != std::string::npos) {
      text = argument.substr(equals + 1);
    } else if (at + 1 < arguments.size()) {
      text = arguments[++at].toStdString();
    } else {
      return Refusal("Missing value after '--" + name + "'.");
    }
    given.emplace(name, std::move(text));
  }
  // Sweep companions are judged on the raw texts, before any option is taken.
  if (std::optional<std::string> refusal = SweepCompanionsRefusal(given)) return Refusal(std::move(*refusal));

  BatchOptions options;
  // Options are taken in table order, not command-line order, so the first refusal reported is the
  // table's first.
  for (const BatchOption& option : BatchOptionTable()) {
    const auto text = given.find(option.name);
    if (text == given.end()) continue;
    if (std::optional<std::string> refusal = option.take(text->second, options)) return Refusal(std::move(*refusal));
  }
  if (options.request == Request::Run) {
    // Files are read only for a run, so --help and --version never touch them.
    if (std::optional<std::string> refusal = TakeOptionFiles(options)) return Refusal(std::move(*refusal));
  }
  if (options.mean.has_value() != options.variance.has_value()) {
    return Refusal(options.mean ? "--mean needs --var" : "--var needs --mean");
  }
  // Cross-option rules run last, once every option has been taken.
  if (std::optional<std::string> refusal = PowerOptionsRefusal(options)) return Refusal(std::move(*refusal));
  if (std::optional<std::string> refusal = MapOptionsRefusal(options)) return Refusal(std::move(*refusal));
  return options;
}

}  // namespace quorvel::batch
