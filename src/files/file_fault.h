// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be taken, in the words a user reads.
#pragma once

#include <QString>

#include <optional>

#include "model/boxes.h"
#include "model/fields.h"

namespace quorvel::files {

// A name or text from a file as a message shows it: control characters as
// "?", so that the message stays one line, and cut after 80 characters,
// "..." marking the cut, so that a name of ten megabytes never fills it.
inline QString ShownName(const QString& name) {
  constexpr int MostCharacters = 80;
  qsizetype end = 0;
  for (int characters = 0; end < name.size() && characters < MostCharacters; ++characters) {
    end += name.at(end).isHighSurrogate() && end + 1 < name.size() && name.at(end + 1).isLowSurrogate() ? 2 : 1;
  }
  QString shown = name.first(end);
  for (QChar& c : shown) {
    if (c.unicode() < 0x20) c = u'?';
  }
  return end < name.size() ? shown + QStringLiteral("...") : shown;
}

// A fault at a line of a data file: "records.csv:7: the catch is empty".
struct LineFault {
  QString file;  // as the user named it
  int line = 1;  // physical line, the first is 1
  QString reason;
  // What a user may not know and needs to mend the file; empty when the
  // reason says it all.
  QString note = {};

  QString Message() const { return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(reason); }
  // The message with its note: "records.csv:7: the catch "16" is above 15;
  // the program counts up to 15 animals per haul".
  QString Explained() const { return note.isEmpty() ? Message() : Message() + QStringLiteral("; ") + note; }
};

// A fault at a member of a study file: "s.json: boxes.CatchEdit1: missing".
// A fault of the whole file (not JSON, not written) names no member.
struct MemberFault {
  QString file;
  QString member;  // "test", "boxes.CatchEdit1"; empty for the whole file
  QString reason;
  std::optional<Field> box = {};  // the box the member holds, if it names one

  QString Message() const {
    return member.isEmpty() ? QStringLiteral("%1: %2").arg(file, reason)
                            : QStringLiteral("%1: %2: %3").arg(file, ShownName(member), reason);
  }
  // The message with the box as the windows label it:
  // "s.json: boxes.CatchEdit3 (the count box for 3 animals): missing".
  QString Explained() const {
    if (!box) return Message();
    return QStringLiteral("%1: %2 (%3): %4").arg(file, ShownName(member), QString::fromStdString(BoxLabel(*box)), reason);
  }
};

}  // namespace quorvel::files
