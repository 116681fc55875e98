// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/study_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "io/json_lines.h"
#include "io/json_writer.h"
#include "io/whole_file.h"
#include "model/boxes.h"

namespace quorvel::files {

namespace {

const QString VersionMember = QStringLiteral("quorvel_study");
const QString BoxesMember = QStringLiteral("boxes");
const QString TestMember = QStringLiteral("test");

QLatin1String NameOf(Field box) {
  const std::string_view name = FieldName(box);
  return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

QString TestName(TestKind test) { return test == TestKind::StandardError ? QStringLiteral("se") : QStringLiteral("lower"); }

std::string BoxText(const Study& study, Field box) {
  const auto found = study.boxes.find(box);
  return found == study.boxes.end() ? std::string() : found->second;
}

// A character as a message shows it: itself, or its code when unprintable.
QString Shown(char32_t c) {
  if (QChar::isPrint(c)) return QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
  return QStringLiteral("U+%1").arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
}

QString NumberText(double value) { return QString::number(value, 'g', 17); }

QString ParseErrorPlace(QByteArrayView json, int offset) {
  const QByteArrayView before = json.first(std::clamp<qsizetype>(offset, 0, json.size()));
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(before.size() - lineStart + 1);
}

class StudyReader {
 public:
  explicit StudyReader(const QString& file) : file_(file) {}

  std::variant<Study, MemberFault> Read(QByteArrayView json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
      return Fault({}, QStringLiteral("not valid JSON: %1 (%2)").arg(error.errorString(), ParseErrorPlace(json, error.offset)));
    if (!document.isObject()) return Fault({}, QStringLiteral("not a study: the JSON is not an object"));
    const QJsonObject top = document.object();
    if (auto fault = CheckRepeats(json)) return *fault;

    if (auto fault = CheckVersion(top)) return *fault;
    for (const QString& member : top.keys())
      if (member != VersionMember && member != BoxesMember && member != TestMember)
        return Fault(member, QStringLiteral("unknown member"));

    Study study;
    if (auto fault = ReadBoxes(top, study)) return *fault;
    if (auto fault = ReadTest(top, study)) return *fault;
    return study;
  }

 private:
  MemberFault Fault(const QString& member, const QString& reason) const {
    return MemberFault{file_, member, reason, BoxNamedBy(member)};
  }

  // The box a member such as "boxes.CatchEdit3" holds; none for any other.
  static std::optional<Field> BoxNamedBy(const QString& member) {
    const QString prefix = BoxesMember + u'.';
    if (!member.startsWith(prefix)) return std::nullopt;
    const QStringView name = QStringView(member).sliced(prefix.size());
    for (Field box : StudyBoxes())
      if (name == NameOf(box)) return box;
    return std::nullopt;
  }

  // A JSON reader keeps one of two members of the same name, so a study that
  // names a member or a box twice would open with a text its author may not
  // have meant: it is refused, by name.
  std::optional<MemberFault> CheckRepeats(QByteArrayView json) const {
    const std::string_view text(json.data(), static_cast<std::size_t>(json.size()));
    std::set<std::string> seen;
    for (const io::JsonMember& member : io::ObjectMembers(text)) {
      const QString name = QString::fromStdString(member.name);
      if (!seen.insert(member.name).second) return Fault(name, QStringLiteral("given more than once"));
      if (name != BoxesMember || !member.value.starts_with('{')) continue;
      std::set<std::string> boxes;
      for (const io::JsonMember& box : io::ObjectMembers(member.value))
        if (!boxes.insert(box.name).second)
          return Fault(BoxMember(QString::fromStdString(box.name)), QStringLiteral("given more than once"));
    }
    return std::nullopt;
  }

  std::optional<MemberFault> CheckVersion(const QJsonObject& top) const {
    if (!top.contains(VersionMember)) return Fault(VersionMember, QStringLiteral("missing: not a study file"));
    const QJsonValue version = top.value(VersionMember);
    if (!version.isDouble()) return Fault(VersionMember, QStringLiteral("not a number"));
    if (version.toDouble() != StudyVersion)
      return Fault(VersionMember, QStringLiteral("version %1; this program reads version %2")
                                      .arg(NumberText(version.toDouble()))
                                      .arg(StudyVersion));
    return std::nullopt;
  }

  std::optional<MemberFault> ReadBoxes(const QJsonObject& top, Study& study) const {
    if (!top.contains(BoxesMember)) return Fault(BoxesMember, QStringLiteral("missing"));
    if (!top.value(BoxesMember).isObject()) return Fault(BoxesMember, QStringLiteral("not an object"));
    const QJsonObject boxes = top.value(BoxesMember).toObject();

    const std::vector<Field>& known = StudyBoxes();
    for (const QString& name : boxes.keys()) {
      const bool isBox = std::any_of(known.begin(), known.end(), [&name](Field box) { return name == NameOf(box); });
      if (!isBox) return Fault(BoxMember(name), QStringLiteral("no such box"));
    }
    for (Field box : known) {
      const QString name = NameOf(box);
      if (!boxes.contains(name)) return Fault(BoxMember(name), QStringLiteral("missing"));
      const QJsonValue value = boxes.value(name);
      if (!value.isString()) return Fault(BoxMember(name), QStringLiteral("not a text"));
      const QString text = value.toString();
      for (char32_t c : text.toUcs4())
        // By character only: the program itself writes longer texts into
        // the masked boxes than typing allows.
        if (!BoxOf(box).admits(c)) return Fault(BoxMember(name), QStringLiteral("the box refuses the character %1").arg(Shown(c)));
      study.boxes[box] = text.toStdString();
    }
    return std::nullopt;
  }

  std::optional<MemberFault> ReadTest(const QJsonObject& top, Study& study) const {
    if (!top.contains(TestMember)) return Fault(TestMember, QStringLiteral("missing"));
    const QJsonValue test = top.value(TestMember);
    if (!test.isString()) return Fault(TestMember, QStringLiteral("not a text"));
    if (test.toString() == TestName(TestKind::StandardError)) study.test = TestKind::StandardError;
    else if (test.toString() == TestName(TestKind::LowerLimit)) study.test = TestKind::LowerLimit;
    else return Fault(TestMember, QStringLiteral("\"%1\" is neither \"lower\" nor \"se\"").arg(test.toString()));
    return std::nullopt;
  }

  static QString BoxMember(const QString& name) { return BoxesMember + u'.' + name; }

  QString file_;
};

}  // namespace

const std::vector<Field>& StudyBoxes() {
  static const std::vector<Field> boxes = [] {
    std::vector<Field> list;
    for (const Box& box : BoxTable)
      if (box.kind != BoxKind::Label) list.push_back(box.field);
    return list;
  }();
  return boxes;
}

Study CaptureStudy(const Fields& fields) {
  Study study;
  for (Field box : StudyBoxes()) study.boxes[box] = fields.Text(box);
  study.test = fields.TestIndex();
  return study;
}

QByteArray StudyJson(const Study& study) {
  io::JsonWriter json(io::JsonLayout::Pretty);
  json.BeginObject(io::Spread::Lines);
  json.Member(VersionMember.toStdString());
  json.Integer(StudyVersion);
  json.Member(BoxesMember.toStdString());
  json.BeginObject(io::Spread::Lines);
  for (Field box : StudyBoxes()) {
    json.Member(FieldName(box));
    json.String(BoxText(study, box));
  }
  json.EndObject();
  json.Member(TestMember.toStdString());
  json.String(TestName(study.test).toStdString());
  json.EndObject();
  return QByteArray::fromStdString(json.Take() + "\n");
}

std::variant<Study, MemberFault> ParseStudy(QByteArrayView json, const QString& file) {
  return StudyReader(file).Read(json);
}

std::variant<Study, MemberFault> ReadStudy(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return MemberFault{file, {}, QStringLiteral("cannot be read: %1").arg(in.errorString())};
  const QByteArray json = in.readAll();
  if (in.error() != QFileDevice::NoError)
    return MemberFault{file, {}, QStringLiteral("cannot be read: %1").arg(in.errorString())};
  return ParseStudy(json, file);
}

std::optional<MemberFault> WriteStudy(const QString& file, const Study& study) {
  if (const std::optional<QString> reason = io::WriteWholeFile(file, StudyJson(study))) {
    return MemberFault{file, {}, QStringLiteral("cannot be written: %1").arg(*reason)};
  }
  return std::nullopt;
}

}  // namespace quorvel::files
