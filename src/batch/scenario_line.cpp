// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/scenario_line.h"

#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "batch/batch_options.h"
#include "batch/batch_program.h"
#include "batch/batch_steps.h"
#include "io/json_lines.h"
#include "batch/option_table.h"
#include "batch/sweep_options.h"
#include "io/json_writer.h"

namespace quorvel::batch {

namespace {

using io::JsonMember;
using io::ObjectMembers;
using io::OneLineJson;

constexpr std::string_view IdMember = "id";

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

const BatchOption* OptionNamed(std::string_view name) {
  for (const BatchOption& option : BatchOptionTable()) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The number as the shortest text that reads back to it, never with an
// exponent: 2 for 2.0, 80.5, 0.001.
std::string NumberText(double value) {
  char text[400];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("?");
}

// The option's text from the member's value as written, or why there is
// none. A string is read as written, a U+FEFF at its start included, which
// Qt's reader would drop.
std::optional<std::string> OptionText(const std::string& member, const std::string& option, std::string_view written,
                                      std::string& refusal) {
  if (written.starts_with('"')) return io::JsonStringText(written);
  const QJsonValue value = io::JsonValueOf(written);
  if (value.isDouble() && TakesJsonNumber(option)) {
    // A target or a rate keeps every digit it was written with, more than a
    // double may hold; a number with an exponent is written out from its
    // double.
    if (TakesExactNumber(option) && written.find_first_of("eE") == std::string_view::npos) {
      return std::string(written);
    }
    return NumberText(value.toDouble());
  }
  refusal = "member " + Quoted(member) + " takes a JSON string" + (TakesJsonNumber(option) ? " or number" : "");
  return std::nullopt;
}

std::string ParseFaultText(const QJsonParseError& error) {
  return "not JSON: " + error.errorString().toStdString() + " at character " + std::to_string(error.offset + 1);
}

// Qt's reader lets a raw control character pass inside a string, which
// JSON forbids.
std::string ControlCharacterText(std::string_view line, std::size_t at) {
  char code[8];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned char>(line[at]));
  return "not JSON: raw control character " + std::string(code) + " in a string at character " + std::to_string(at + 1);
}

// Every output line is an object on one line that begins with the id.
io::JsonWriter LineBegun(const std::string& id) {
  io::JsonWriter json(io::JsonLayout::OneLine);
  json.BeginObject();
  json.Member(IdMember);
  json.Verbatim(id);
  return json;
}

std::string LineEnded(io::JsonWriter& json) {
  json.EndObject();
  return json.Take() + "\n";
}

ScenarioResult UsageErrorResult(const std::string& id, std::string_view message) {
  io::JsonWriter json = LineBegun(id);
  json.Member("usage_error");
  json.String(message);
  return {LineEnded(json), ExitUsage};
}

}  // namespace

ScenarioLine ReadScenarioLine(std::string_view line) {
  ScenarioLine scenario;
  auto refuse = [&scenario](std::string message) {
    scenario.usageError = std::move(message);
    return scenario;
  };
  if (IsBlankLine(line)) return refuse("blank line");
  QJsonParseError error;
  // Read in place: a line may be a megabyte long.
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())), &error);
  if (error.error != QJsonParseError::NoError) return refuse(ParseFaultText(error));
  if (const std::optional<std::size_t> at = io::RawControlCharacter(line)) return refuse(ControlCharacterText(line, *at));
  if (!document.isObject()) return refuse("not a JSON object");

  const std::vector<JsonMember> members = ObjectMembers(line);
  std::set<std::string> seen;
  std::optional<std::string> repeated;
  for (const JsonMember& member : members) {
    if (!seen.insert(member.name).second && !repeated) repeated = member.name;
  }
  if (repeated != IdMember) {
    const auto id = std::find_if(members.begin(), members.end(), [](const JsonMember& m) { return m.name == IdMember; });
    if (id != members.end()) scenario.id = OneLineJson(id->value);
  }
  if (repeated) return refuse("member " + Quoted(*repeated) + " is given more than once");

  scenario.arguments << QStringLiteral("quorvel-batch");
  for (const JsonMember& member : members) {
    if (member.name == IdMember) continue;
    std::string option = member.name;
    // A line names options with "_" where the command line has "-".
    const bool dashed = option.find('-') != std::string::npos;
    std::replace(option.begin(), option.end(), '_', '-');
    if (dashed || OptionNamed(option) == nullptr) return refuse("unknown member " + Quoted(member.name));
    if (!AllowedInScenario(option)) return refuse("member " + Quoted(member.name) + " is not allowed in a scenario line");
    std::string refusal;
    const std::optional<std::string> text = OptionText(member.name, option, member.value, refusal);
    if (!text) return refuse(refusal);
    scenario.arguments << QString::fromStdString("--" + option + "=" + *text);
  }
  return scenario;
}

ScenarioResult TooLongLineResult() {
  return UsageErrorResult("null", "the line is longer than " + std::to_string(MostLineBytes >> 20) + " MiB");
}

ScenarioResult RunScenarioLine(std::string_view line, const NumberFormat& format) {
  const ScenarioLine scenario = ReadScenarioLine(line);
  if (scenario.usageError) return UsageErrorResult(scenario.id, *scenario.usageError);
  const auto parsed = ParseBatchArguments(scenario.arguments);
  if (const auto* refusal = std::get_if<UsageError>(&parsed)) return UsageErrorResult(scenario.id, refusal->message);
  PowerOutputs power;
  const io::WindowState state = RunBatchSteps(std::get<BatchOptions>(parsed), format, &power);
  io::JsonWriter json = LineBegun(scenario.id);
  WriteJsonMembers(json, state, power);
  return {LineEnded(json), ExitStatusOf(state)};
}

}  // namespace quorvel::batch
