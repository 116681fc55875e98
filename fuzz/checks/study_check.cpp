// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a study file: a study that reads, written again, reads as the
// same study and the same bytes; a fault is one line that names its member
// in no more than 80 characters.
#include <QByteArray>

#include <cstdint>
#include <string>
#include <variant>

#include "checks/failure.h"
#include "checks/fuzz_checks.h"
#include "files/study_file.h"
#include "io/json_lines.h"

namespace quorvel::fuzz {

namespace {

const QString FileName = QStringLiteral("s.json");

std::string Shown(const QByteArray& bytes) { return "\"" + bytes.toStdString() + "\""; }

}  // namespace

void CheckStudy(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto reading = files::ParseStudy(json, FileName);

  if (const auto* fault = std::get_if<files::MemberFault>(&reading)) {
    const QString message = fault->Message();
    Require(message.startsWith(FileName + QStringLiteral(": ")), "fault \"" + message.toStdString() + "\"");
    for (QChar c : message) Require(c.unicode() >= 0x20, "fault \"" + message.toStdString() + "\": a control character");
    // The file's name, a member cut to 80 characters and "...", a reason.
    Require(message.size() < 400, "fault of " + std::to_string(message.size()) + " characters");
    return;
  }

  const files::Study& study = std::get<files::Study>(reading);
  const QByteArray written = files::StudyJson(study);
  const std::string_view text(written.constData(), static_cast<std::size_t>(written.size()));
  Require(!io::RawControlCharacter(text), "written with a raw control character: " + Shown(written));
  const auto again = files::ParseStudy(written, FileName);
  if (const auto* fault = std::get_if<files::MemberFault>(&again)) {
    Fail("written again, " + Shown(written) + " does not read: " + fault->Message().toStdString());
  }
  Require(std::get<files::Study>(again) == study, "written again, " + Shown(written) + " reads as another study");
  Require(files::StudyJson(std::get<files::Study>(again)) == written, "written twice, other bytes: " + Shown(written));
}

}  // namespace quorvel::fuzz
