// SPDX-License-Identifier: GPL-3.0-or-later
// A study: what a user typed into every box of both windows, and the test
// picked, kept in a JSON file so that the same grid can be had again later
// or elsewhere.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_fault.h"
#include "model/boxes.h"
#include "model/fields.h"

namespace quorvel::files {

inline constexpr int StudyVersion = 1;
// A study is a page of text; a file larger than this is no study, and an
// endless source is cut here.
inline constexpr qint64 MostStudyBytes = qint64{64} << 20;

// Every box of both windows, in field order: what a user types, and so what
// a study holds.
const std::vector<Field>& StudyBoxes();

struct Study {
  std::map<Field, std::string> boxes;  // every box of StudyBoxes(), text as the box reads
  TestKind test = DefaultTest;

  bool operator==(const Study&) const = default;
};

// The boxes and the test as the windows hold them now.
Study CaptureStudy(const Fields& fields);

// The file's text: members in a fixed order, boxes in field order, so that
// two saves of the same study give the same bytes. A box the study lacks is
// written empty, as an emptied box reads.
QByteArray StudyJson(const Study& study);

// The study in `json`, or the first fault in it, named by its member.
std::variant<Study, MemberFault> ParseStudy(QByteArrayView json, const QString& file);
std::variant<Study, MemberFault> ReadStudy(const QString& file);

// Writes the study whole or not at all: a failure leaves any file that was
// there before as it was.
std::optional<MemberFault> WriteStudy(const QString& file, const Study& study);

}  // namespace quorvel::files
