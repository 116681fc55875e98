// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/study_file.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringDecoder>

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

// These are the only top-level members Read accepts, and StudyJson writes them in this order.
constexpr std::string_view VersionMember = "quorvel_study";
constexpr std::string_view BoxesMember = "boxes";
constexpr std::string_view TestMember = "test";

using Members = std::vector<io::JsonMember>;

// Every name passed here is ASCII, so decoding it as Latin-1 gives the same characters.
QString NameText(std::string_view ascii) { return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())); }

// UTF-8 as a QString, a U+FEFF at its start kept (QString::fromUtf8 drops it).
QString TextOf(std::string_view utf8) {
  // ConvertInitialBom turns a leading mark into U+FEFF in the result instead of skipping it.
  // Stateless keeps no partial sequence from one call to the next.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Every test other than StandardError is written "lower". ReadTest maps exactly these two texts
// back, so both kinds come back as they were saved.
std::string_view TestName(TestKind test) { return test == TestKind::StandardError ? "se" : "lower"; }

// A box missing from the map reads as an empty text, so StudyJson writes it as "".
std::string BoxText(const Study& study, Field box) {
  const auto found = study.boxes.find(box);
  return found == study.boxes.end() ? std::string() : found->second;
}

// A character as a message shows it: itself, or its code when unprintable.
QString Shown(char32_t c) {
  // A printable character is shown in quotes; for example, a shows as "a".
  if (QChar::isPrint(c)) return QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
  // A tab, code 9, shows as U+0009: hexadecimal, upper case, padded to at least four digits.
  return QStringLiteral("U+%1").arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0'));
}

// With 17 significant digits, a version that differs from StudyVersion only far past the point
// still shows as a different number.
QString NumberText(double value) { return QString::number(value, 'g', 17); }

QString ParseErrorPlace(QByteArrayView json, int offset) {
  const QByteArrayView before = json.first(std::clamp<qsizetype>(offset, 0, json.size()));
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(before.size() - lineStart + 1);
}

const io::JsonMember* Find(const Members& members, std::string_view name) {
  const auto found = std::find_if(members.begin(), members.end(), [name](const io::JsonMember& m) { return m.name == name; });
  return found == members.end() ? nullptr : &*found;
}

// Qt's reader checks the grammar; the members and their texts are read as
// written, by the member scanner: Qt's reader would keep one of two members
// of the same name, and drop a U+FEFF at the start of a text or a name.
class StudyReader {
 public:
  // The file name is only carried into each fault.
  explicit StudyReader(const QString& file) : file_(file) {}

  std::variant<Study, MemberFault> Read(QByteArrayView json) {
    QJsonParseError error;
    // The grammar is checked first, because the member scanner does not check it; the scanner only
    // ever sees text Qt accepted.
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError)
      return Fault({}, QStringLiteral("not valid JSON: %1 (%2)").arg(error.errorString(), ParseErrorPlace(json, error.offset)));
    // Qt's reader lets a raw control character pass inside a string, which
    // JSON forbids: such a text was not written as JSON.
    const std::string_view text(json.data(), static_cast<std::size_t>(json.size()));
    // A literal tab inside a string passes Qt, but here it gives "raw control character U+0009 in
    // a string" with its line and column.
    if (const std::optional<std::size_t> at = io::RawControlCharacter(text)) {
      return Fault({}, QStringLiteral("not valid JSON: raw control character %1 in a string (%2)")
                           .arg(Shown(static_cast<unsigned char>(text[*at])), ParseErrorPlace(json, static_cast<int>(*at))));
    }
    // ObjectMembers expects the text to open with "{", so anything that is not an object is
    // refused before the scan.
    if (!document.isObject()) return Fault({}, QStringLiteral("not a study: the JSON is not an object"));
    const Members top = io::ObjectMembers(text);
    // Repeats are checked before the version, so a repeated "quorvel_study" is reported as given
    // twice. The version is checked before unknown members, so a file that is not a study is
    // reported as such rather than by its first stray member.
    if (auto fault = CheckRepeats(top)) return *fault;

    if (auto fault = CheckVersion(top)) return *fault;
    for (const io::JsonMember& member : top)
      if (member.name != VersionMember && member.name != BoxesMember && member.name != TestMember)
        return Fault(TextOf(member.name), QStringLiteral("unknown member"));

    // Boxes are read before the test, and the first fault ends the reading.
    Study study;
    if (auto fault = ReadBoxes(top, study)) return *fault;
    if (auto fault = ReadTest(top, study)) return *fault;
    return study;
  }

 private:
  // The fault also names the box the member stands for, if it stands for one.
  MemberFault Fault(const QString& member, const QString& reason) const {
    return MemberFault{file_, member, reason, BoxNamedBy(member)};
  }

  // The box a member such as "boxes.CatchEdit3" holds; none for any other.
  static std::optional<Field> BoxNamedBy(const QString& member) {
    // This compares the whole "boxes.Name" text against each box in turn.
    for (Field box : StudyBoxes())
      if (member == BoxMember(NameText(FieldName(box)))) return box;
    return std::nullopt;
  }

  // A study that names a member or a box twice would open with a text its
  // author may not have meant: it is refused, by name.
  std::optional<MemberFault> CheckRepeats(const Members& top) const {
    // Top-level names are checked in the first loop and box names inside "boxes" in the nested
    // loop, each set compared by decoded name.
    std::set<std::string> seen;
    for (const io::JsonMember& member : top) {
      if (!seen.insert(member.name).second) return Fault(TextOf(member.name), QStringLiteral("given more than once"));
      // Only a "boxes" member that is an object has its inner names checked; any other value is
      // left for ReadBoxes to report.
      if (member.name != BoxesMember || !member.value.starts_with('{')) continue;
      std::set<std::string> boxes;
      for (const io::JsonMember& box : io::ObjectMembers(member.value))
        if (!boxes.insert(box.name).second) return Fault(BoxMember(TextOf(box.name)), QStringLiteral("given more than once"));
    }
    return std::nullopt;
  }

  std::optional<MemberFault> CheckVersion(const Members& top) const {
    const io::JsonMember* member = Find(top, VersionMember);
    if (member == nullptr) return Fault(NameText(VersionMember), QStringLiteral("missing: not a study file"));
    const QJsonValue version = io::JsonValueOf(member->value);
    // A quoted "1" fails here, since only a JSON number is a double.
    if (!version.isDouble()) return Fault(NameText(VersionMember), QStringLiteral("not a number"));
    // The version is compared as a double, so 1 and 1.0 both match version 1.
    if (version.toDouble() != StudyVersion)
      return Fault(NameText(VersionMember), QStringLiteral("version %1; this program reads version %2")
                                                .arg(NumberText(version.toDouble()))
                                                .arg(StudyVersion));
    return std::nullopt;
  }

  std::optional<MemberFault> ReadBoxes(const Members& top, Study& study) const {
    const io::JsonMember* member = Find(top, BoxesMember);
    if (member == nullptr) return Fault(NameText(BoxesMember), QStringLiteral("missing"));
    // The scanned value starts at its first character, so an object is known by its opening brace.
    if (!member->value.starts_with('{')) return Fault(NameText(BoxesMember), QStringLiteral("not an object"));
    const Members boxes = io::ObjectMembers(member->value);

    const std::vector<Field>& known = StudyBoxes();
    // Names that are not boxes are reported before missing boxes, so a file with both faults
    // reports the stray name.
    for (const io::JsonMember& box : boxes) {
      const bool isBox = std::any_of(known.begin(), known.end(), [&box](Field field) { return box.name == FieldName(field); });
      if (!isBox) return Fault(BoxMember(TextOf(box.name)), QStringLiteral("no such box"));
    }
    // Boxes are walked in StudyBoxes order, so the first missing or refused box in that order is
    // the one reported.
    for (Field box : known) {
      const QString name = BoxMember(NameText(FieldName(box)));
      const io::JsonMember* written = Find(boxes, FieldName(box));
      if (written == nullptr) return Fault(name, QStringLiteral("missing"));
      // A number, null, object or array here is refused; only a string is a box text.
      if (!written->value.starts_with('"')) return Fault(name, QStringLiteral("not a text"));
      std::string text = io::JsonStringText(written->value);
      // The text is split into code points, so a character outside the BMP is checked once, not as
      // two halves.
      for (char32_t c : TextOf(text).toUcs4())
        // By character only: the program itself writes longer texts into
        // the masked boxes than typing allows.
        if (!BoxOf(box).admits(c)) return Fault(name, QStringLiteral("the box refuses the character %1").arg(Shown(c)));
      // The stored text is the decoded UTF-8 with any leading mark kept, as the box would read.
      study.boxes[box] = std::move(text);
    }
    return std::nullopt;
  }

  std::optional<MemberFault> ReadTest(const Members& top, Study& study) const {
    const io::JsonMember* member = Find(top, TestMember);
    if (member == nullptr) return Fault(NameText(TestMember), QStringLiteral("missing"));
    if (!member->value.starts_with('"')) return Fault(NameText(TestMember), QStringLiteral("not a text"));
    const std::string test = io::JsonStringText(member->value);
    // The match is exact and case-sensitive, so "Lower" or " se" is refused.
    if (test == TestName(TestKind::StandardError)) study.test = TestKind::StandardError;
    else if (test == TestName(TestKind::LowerLimit)) study.test = TestKind::LowerLimit;
    else return Fault(NameText(TestMember), QStringLiteral("\"%1\" is neither \"lower\" nor \"se\"").arg(ShownName(TextOf(test))));
    return std::nullopt;
  }

  static QString BoxMember(const QString& name) { return NameText(BoxesMember) + u'.' + name; }

  QString file_;
};

}  // namespace

// These are the entries of BoxTable whose kind is not Label, in the table's order.
const std::vector<Field>& StudyBoxes() {
  static const std::vector<Field> boxes = [] {
    std::vector<Field> list;
    for (const Box& box : BoxTable)
      if (box.kind != BoxKind::Label) list.push_back(box.field);
    return list;
  }();
  return boxes;
}

// Every box of StudyBoxes is taken, so a captured study holds the full set that ReadBoxes requires
// of a file.
Study CaptureStudy(const Fields& fields) {
  Study study;
  for (Field box : StudyBoxes()) study.boxes[box] = fields.Text(box);
  study.test = fields.TestIndex();
  return study;
}

QByteArray StudyJson(const Study& study) {
  // The Pretty layout with Lines spread puts each member of the outer object and of "boxes" on its
  // own line.
  io::JsonWriter json(io::JsonLayout::Pretty);
  json.BeginObject(io::Spread::Lines);
  json.Member(VersionMember);
  json.Integer(StudyVersion);
  json.Member(BoxesMember);
  json.BeginObject(io::Spread::Lines);
  for (Field box : StudyBoxes()) {
    json.Member(FieldName(box));
    json.String(BoxText(study, box));
  }
  json.EndObject();
  json.Member(TestMember);
  json.String(TestName(study.test));
  json.EndObject();
  // A final newline ends the file with a line break.
  return QByteArray::fromStdString(json.Take() + "\n");
}

std::variant<Study, MemberFault> ParseStudy(QByteArrayView json, const QString& file) {
  return StudyReader(file).Read(json);
}

std::variant<Study, MemberFault> ReadStudy(const QString& file) {
  const auto reading = io::ReadWholeFile(file, MostStudyBytes);
  // When the reading gives a reason instead of bytes, it becomes a fault with an empty member
  // name.
  if (const auto* reason = std::get_if<QString>(&reading)) return MemberFault{file, {}, *reason};
  return ParseStudy(std::get<QByteArray>(reading), file);
}

std::optional<MemberFault> WriteStudy(const QString& file, const Study& study) {
  // Only the reason from WriteWholeFile is passed on; the fault names no member.
  if (const std::optional<QString> reason = io::WriteWholeFile(file, StudyJson(study))) {
    return MemberFault{file, {}, QStringLiteral("cannot be written: %1").arg(*reason)};
  }
  return std::nullopt;
}

}  // namespace quorvel::files
