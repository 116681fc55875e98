// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a line of a sweep: the member scanner reads the members the
// JSON reader reads; a line is refused with one short line of text, or
// gives one argument per member; the id echoed is JSON on one line.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "batch/batch_options.h"
#include "batch/scenario_line.h"
#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "io/json_lines.h"

namespace quorvel::fuzz {

namespace {

std::string Shown(std::string_view line) { return "line \"" + std::string(line) + "\""; }

// The single JSON value in `text`, read by Qt inside an array.
std::optional<QJsonValue> ValueOf(std::string_view text) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson("[" + QByteArray(text.data(), static_cast<qsizetype>(text.size())) + "]", &error);
  if (error.error != QJsonParseError::NoError || document.array().size() != 1) return std::nullopt;
  return document.array().at(0);
}

// A name as Qt's reader gives it: a U+FEFF written raw at its start dropped.
std::string AsQtReadsIt(std::string name, std::string_view written) {
  constexpr std::string_view Mark = "\xEF\xBB\xBF";
  if (written.substr(1).starts_with(Mark) && std::string_view(name).starts_with(Mark)) name.erase(0, Mark.size());
  return name;
}

// Whatever Qt reads as an object, the scanner reads member by member: the
// same names, and for each the value Qt kept (the last of repeated ones).
// The one difference is meant: Qt drops a U+FEFF written raw at the start
// of a name, which the scanner keeps (and two names that differ by it are
// two names to it, where Qt holds two of one name).
void RequireScannerAgrees(std::string_view line, const QJsonObject& object) {
  // A name escaping a lone surrogate ("\ud800") has no UTF-8 of its own:
  // both the scanner and the line's reading see it as U+FFFD, so two such
  // names are one to them and two to Qt.
  std::map<std::string, int> qtNames;
  std::map<std::string, QJsonValue> qtValues;  // by iteration: Qt's lookup by name misses a name it cut
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (QString::fromStdString(it.key().toStdString()) != it.key()) return;
    ++qtNames[it.key().toStdString()];
    qtValues[it.key().toStdString()] = it.value();
  }
  std::map<std::string, std::string_view> last;
  for (const io::JsonMember& member : io::ObjectMembers(line)) {
    last.insert_or_assign(AsQtReadsIt(member.name, member.writtenName), member.value);
  }
  for (const auto& [name, count] : qtNames) {
    Require(last.contains(name), Shown(line) + ": the scanner misses \"" + name + "\"");
  }
  for (const auto& [name, value] : last) {
    Require(qtNames.contains(name), Shown(line) + ": the scanner finds \"" + name + "\", Qt does not");
    if (qtNames.at(name) != 1) continue;  // Qt holds the name twice: which is its value is Qt's affair
    const std::optional<QJsonValue> read = ValueOf(value);
    Require(read.has_value() && *read == qtValues.at(name),
            Shown(line) + ": member \"" + name + "\" scanned as " + std::string(value));
  }
}

}  // namespace

void CheckScenarioLine(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
  const bool isObject = error.error == QJsonParseError::NoError && document.isObject();
  if (isObject) RequireScannerAgrees(line, document.object());

  const batch::ScenarioLine scenario = batch::ReadScenarioLine(line);
  Require(scenario.id.find('\n') == std::string::npos && ValueOf(scenario.id).has_value(),
          Shown(line) + ": id " + scenario.id + " is not JSON on one line");
  if (scenario.usageError) {
    const std::string& message = *scenario.usageError;
    Require(!message.empty() && message.size() < 400, Shown(line) + ": refused with \"" + message + "\"");
    for (char c : message) {
      Require(static_cast<unsigned char>(c) >= 0x20, Shown(line) + ": refused with a control character");
    }
    return;
  }

  Require(isObject, Shown(line) + ": taken, but not a JSON object");
  Require(!io::RawControlCharacter(line), Shown(line) + ": taken with a raw control character in a string");
  const QJsonObject object = document.object();
  const auto members = static_cast<qsizetype>(object.size() - (object.contains(QStringLiteral("id")) ? 1 : 0));
  Require(scenario.arguments.size() == members + 1,
          Shown(line) + ": " + std::to_string(scenario.arguments.size() - 1) + " arguments for " +
              std::to_string(members) + " members");
  // The options' own reading, as a command line: the files are left out,
  // since reading them is no part of the line.
  if (!object.contains(QStringLiteral("data")) && !object.contains(QStringLiteral("study"))) {
    (void)batch::ParseBatchArguments(scenario.arguments);
  }
}

}  // namespace quorvel::fuzz
