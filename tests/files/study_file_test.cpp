// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>


#include <functional>
#include <string>

#include "files/study_file.h"
#include "model/memory_fields.h"
#include "file_size_limit.h"
#include "non_regular_files.h"

namespace quorvel::files {
namespace {

using quorvel::test::EndlessPipe;

// The windows at their start texts, with the mean and variance the default
// data set shows.
MemoryFields DefaultWindows() {
  // Only mean and variance are set here; the test that writes the default study expects every
  // other box to read as in DefaultStudyFile.
  MemoryFields fields;
  fields.SetText(Field::MeanEntryBox, "0.7419");
  fields.SetText(Field::VarEntryBox, "1.8995");
  return fields;
}

constexpr const char* DefaultStudyFile = R"({
  "quorvel_study": 1,
  "boxes": {
    "CatchEdit1": "10",
    "CatchEdit2": "5",
    "CatchEdit3": "2",
    "CatchEdit4": "1",
    "CatchEdit5": "2",
    "CatchEdit6": "1",
    "CatchEdit7": "0",
    "CatchEdit8": "0",
    "CatchEdit9": "0",
    "CatchEdit10": "0",
    "CatchEdit11": "0",
    "CatchEdit12": "0",
    "CatchEdit13": "0",
    "CatchEdit14": "0",
    "CatchEdit15": "0",
    "AllHaulsEdit": "62",
    "MeanEntryBox": "0.7419",
    "VarEntryBox": "1.8995",
    "EffectEdit1": "30",
    "EffectEdit2": "50",
    "EffectEdit3": "70",
    "EffectEdit4": "90",
    "HaulsEdit1": "60",
    "HaulsEdit2": "120",
    "HaulsEdit3": "240",
    "HaulsEdit4": "480",
    "NofTrialsEdit": "500",
    "CriterionEdit": "50"
  },
  "test": "lower"
}
)";

// A fault fails the calling test with its text, and an empty study is returned so the caller's
// checks still run.
Study StudyOf(const std::variant<Study, MemberFault>& reading) {
  if (const auto* fault = std::get_if<MemberFault>(&reading)) {
    ADD_FAILURE() << fault->Message().toStdString();
    return {};
  }
  return std::get<Study>(reading);
}

// A study with texts a user could not type but the program may hold: longer
// than the masked boxes allow, blanks inside, signs, and characters JSON must
// escape in the boxes that take any text.
Study UnusualStudy() {
  Study study = CaptureStudy(DefaultWindows());
  // A masked box would not let a user type these. "+-5" has two signs, " 7" a leading blank, ""
  // nothing at all, and "123456" more digits than a count box takes.
  study.boxes[Field::CatchEdit1] = "+-5";
  study.boxes[Field::CatchEdit2] = " 7";
  study.boxes[Field::CatchEdit3] = "";
  study.boxes[Field::CatchEdit4] = "123456";
  study.boxes[Field::AllHaulsEdit] = "1 0";
  study.boxes[Field::MeanEntryBox] = "0,7419";
  study.boxes[Field::VarEntryBox] = "####";
  // A quote, a backslash and control characters that JSON must escape, followed by non-ASCII
  // UTF-8, which it may leave as it is.
  study.boxes[Field::EffectEdit1] = "3\"0\\ \t\n\x01 \xC3\xA9\xE2\x82\xAC \xF0\x9F\x90\xAC";
  study.boxes[Field::HaulsEdit2] = "  ";
  study.boxes[Field::CriterionEdit] = "x 5";
  // Written as "se", as the JSON check below reads it.
  study.test = TestKind::StandardError;
  return study;
}

TEST(StudyFile, WindowsAtTheirStartTextsWriteTheDefaultStudy) {
  const Study study = CaptureStudy(DefaultWindows());
  // Every study box is captured, no more and no fewer.
  EXPECT_EQ(study.boxes.size(), StudyBoxes().size());
  EXPECT_EQ(study.test, TestKind::LowerLimit);
  // Byte for byte, so any change in the writer's order, spacing or indent fails here.
  EXPECT_EQ(StudyJson(study).toStdString(), DefaultStudyFile);
}

TEST(StudyFile, CapturesThePickedTestAndTheBoxesAsTheyRead) {
  MemoryFields fields = DefaultWindows();
  fields.SetTestIndex(TestKind::StandardError);
  // The trailing blanks drop here, while those of NofTrialsEdit below stay: not every box trims
  // them.
  fields.SetText(Field::CatchEdit3, "7  ");  // a masked box reads without trailing blanks
  fields.SetText(Field::NofTrialsEdit, "1000 ");
  const Study study = CaptureStudy(fields);
  EXPECT_EQ(study.test, TestKind::StandardError);
  EXPECT_EQ(study.boxes.at(Field::CatchEdit3), "7");
  EXPECT_EQ(study.boxes.at(Field::NofTrialsEdit), "1000 ");
  // The label is a field of the windows but no box of a study.
  EXPECT_EQ(study.boxes.count(Field::TotalCaughtLabel), 0u);
}

TEST(StudyFile, WrittenAndReadBackGivesTheSameStudy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Study& study : {CaptureStudy(DefaultWindows()), UnusualStudy()}) {
    const QString path = dir.filePath("study.json");
    // An empty optional means the study was written; otherwise it holds the fault.
    const auto fault = WriteStudy(path, study);
    ASSERT_FALSE(fault) << fault->Message().toStdString();
    // Both the plain study and the one with escaped and unusual texts come back equal.
    EXPECT_EQ(StudyOf(ReadStudy(path)), study);
  }
}

TEST(StudyFile, WrittenTextIsJsonOfTheSameTexts) {
  // Read by another JSON reader than ours, the file holds what was written.
  const Study study = UnusualStudy();
  QJsonParseError error;
  const QJsonObject read = QJsonDocument::fromJson(StudyJson(study), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  // Qt's reader undoes the escapes; the text it gives must be the stored bytes exactly.
  EXPECT_EQ(read.value("boxes").toObject().value("EffectEdit1").toString().toStdString(),
            study.boxes.at(Field::EffectEdit1));
  // The test kind StandardError is stored as the text "se".
  EXPECT_EQ(read.value("test").toString(), "se");
}

TEST(StudyFile, SameStudySameBytes) {
  // Writing, reading back and writing again gives the same bytes, so the output depends only on
  // the study.
  EXPECT_EQ(StudyJson(UnusualStudy()), StudyJson(StudyOf(ParseStudy(StudyJson(UnusualStudy()), "s.json"))));
}

// The default study with one change made to it.
QByteArray DefaultStudyWith(const std::function<void(QJsonObject&)>& change) {
  // QJsonDocument writes the changed object again with Qt's own layout and key order, so cases
  // built this way share neither with DefaultStudyFile.
  QJsonObject top = QJsonDocument::fromJson(DefaultStudyFile).object();
  change(top);
  return QJsonDocument(top).toJson();
}

std::function<void(QJsonObject&)> SetBox(const char* box, const QJsonValue& value) {
  return [=](QJsonObject& top) {
    // QJsonObject holds values, not references: the edited copy must be put back into the top
    // object, or the change is lost.
    QJsonObject boxes = top.value("boxes").toObject();
    boxes.insert(box, value);
    top.insert("boxes", boxes);
  };
}

std::function<void(QJsonObject&)> RemoveBox(const char* box) {
  return [=](QJsonObject& top) {
    QJsonObject boxes = top.value("boxes").toObject();
    boxes.remove(box);
    top.insert("boxes", boxes);
  };
}

std::function<void(QJsonObject&)> SetMember(const char* member, const QJsonValue& value) {
  return [=](QJsonObject& top) { top.insert(member, value); };
}

std::function<void(QJsonObject&)> RemoveMember(const char* member) {
  return [=](QJsonObject& top) { top.remove(member); };
}

struct StudyFaultCase {
  const char* name;
  QByteArray json;
  const char* member;
  const char* reason;  // the reason begins with it
  // Matched as a prefix, so reasons that end in a parser's own words can still be checked.
  friend void PrintTo(const StudyFaultCase& c, std::ostream* os) { *os << c.name; }
};

class FaultyStudy : public ::testing::TestWithParam<StudyFaultCase> {};

TEST_P(FaultyStudy, NamesItsMember) {
  const auto reading = ParseStudy(GetParam().json, "s.json");
  const auto* fault = std::get_if<MemberFault>(&reading);
  ASSERT_NE(fault, nullptr) << "read without a fault";
  EXPECT_EQ(fault->member.toStdString(), GetParam().member);
  EXPECT_TRUE(fault->reason.startsWith(QString::fromUtf8(GetParam().reason))) << fault->reason.toStdString();
  // A member that holds a box knows its box, so that a message can say it as the windows label it.
  const QString member = fault->member;
  // Every box member names its box, except the two whose names are no study box.
  const bool namesABox = member.startsWith("boxes.") && member != "boxes.CatchEdit16" && member != "boxes.TotalCaughtLabel";
  EXPECT_EQ(fault->box.has_value(), namesABox);
  if (fault->box) {
    // FieldName gives the box's name, so with "boxes." in front it must rebuild the member
    // exactly.
    EXPECT_EQ("boxes." + std::string(FieldName(*fault->box)), member.toStdString());
  }
}

// An empty member marks a fault of the whole file, such as JSON that does not parse. Duplicates
// and raw control characters are built by replace on DefaultStudyFile, since Qt's own writer would
// never emit them. Version 1.5 is named as given rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FaultyStudy,
    ::testing::Values(
        StudyFaultCase{"NotJson", R"({"quorvel_study": 1, "boxes": {)", "", "not valid JSON: "},
        StudyFaultCase{"TextAfterTheObject", QByteArray(DefaultStudyFile) + "x", "", "not valid JSON: "},
        StudyFaultCase{"NotAnObject", "[1]", "", "not a study: the JSON is not an object"},
        StudyFaultCase{"VersionMissing", DefaultStudyWith(RemoveMember("quorvel_study")), "quorvel_study", "missing"},
        StudyFaultCase{"VersionAsText", DefaultStudyWith(SetMember("quorvel_study", "1")), "quorvel_study", "not a number"},
        StudyFaultCase{"LaterVersion", DefaultStudyWith(SetMember("quorvel_study", 2)), "quorvel_study",
                       "version 2; this program reads version 1"},
        StudyFaultCase{"FractionalVersion", DefaultStudyWith(SetMember("quorvel_study", 1.5)), "quorvel_study",
                       "version 1.5; this program reads version 1"},
        StudyFaultCase{"UnknownMember", DefaultStudyWith(SetMember("runs", 3)), "runs", "unknown member"},
        // A JSON reader would keep one of the two silently.
        StudyFaultCase{"BoxGivenTwice",
                       QByteArray(DefaultStudyFile).replace(R"("CatchEdit1": "10",)", R"("CatchEdit1": "10", "CatchEdit1": "99",)"),
                       "boxes.CatchEdit1", "given more than once"},
        // Qt's reader skips a leading mark; the scanner of repeats must too.
        StudyFaultCase{"MarkBeforeABoxGivenTwice",
                       "\xEF\xBB\xBF" + QByteArray(DefaultStudyFile).replace(R"("CatchEdit2": "5",)", R"("CatchEdit2": "5", "CatchEdit2": "6",)"),
                       "boxes.CatchEdit2", "given more than once"},
        // JSON has no raw control characters in a string; Qt's reader would
        // let them pass.
        StudyFaultCase{"RawTabInATest", QByteArray(DefaultStudyFile).replace(R"("lower")", "\"lo\twer\""), "",
                       "not valid JSON: raw control character U+0009 in a string (line 33, column 14)"},
        StudyFaultCase{"RawLineBreakInABox", QByteArray(DefaultStudyFile).replace(R"("62")", "\"6\n2\""), "",
                       "not valid JSON: raw control character U+000A in a string (line 19, column 23)"},
        StudyFaultCase{"TestGivenTwice", QByteArray(DefaultStudyFile).replace(R"("test": "lower")", R"("test": "se", "test": "lower")"),
                       "test", "given more than once"},
        StudyFaultCase{"BoxesMissing", DefaultStudyWith(RemoveMember("boxes")), "boxes", "missing"},
        StudyFaultCase{"BoxesNotAnObject", DefaultStudyWith(SetMember("boxes", "10,5")), "boxes", "not an object"},
        StudyFaultCase{"UnknownBox", DefaultStudyWith(SetBox("CatchEdit16", "1")), "boxes.CatchEdit16", "no such box"},
        StudyFaultCase{"LabelIsNoBox", DefaultStudyWith(SetBox("TotalCaughtLabel", "")), "boxes.TotalCaughtLabel",
                       "no such box"},
        StudyFaultCase{"BoxMissing", DefaultStudyWith(RemoveBox("HaulsEdit3")), "boxes.HaulsEdit3", "missing"},
        StudyFaultCase{"CountAsNumber", DefaultStudyWith(SetBox("CatchEdit1", 10)), "boxes.CatchEdit1", "not a text"},
        StudyFaultCase{"MeanAsNull", DefaultStudyWith(SetBox("MeanEntryBox", QJsonValue::Null)), "boxes.MeanEntryBox",
                       "not a text"},
        StudyFaultCase{"CountWithLetter", DefaultStudyWith(SetBox("CatchEdit2", "5x")), "boxes.CatchEdit2",
                       "the box refuses the character \"x\""},
        StudyFaultCase{"CountWithPoint", DefaultStudyWith(SetBox("CatchEdit15", "2.5")), "boxes.CatchEdit15",
                       "the box refuses the character \".\""},
        StudyFaultCase{"CountWithTab", DefaultStudyWith(SetBox("CatchEdit1", "1\t2")), "boxes.CatchEdit1",
                       "the box refuses the character U+0009"},
        StudyFaultCase{"CountWithWideDigit", DefaultStudyWith(SetBox("CatchEdit1", QString::fromUtf8("\xEF\xBC\x95"))),
                       "boxes.CatchEdit1", "the box refuses the character \"\xEF\xBC\x95\""},
        StudyFaultCase{"AllHaulsWithExponent", DefaultStudyWith(SetBox("AllHaulsEdit", "6e2")), "boxes.AllHaulsEdit",
                       "the box refuses the character \"e\""},
        StudyFaultCase{"CriterionWithSign", DefaultStudyWith(SetBox("CriterionEdit", "-5")), "boxes.CriterionEdit",
                       "the box refuses the character \"-\""},
        StudyFaultCase{"CriterionWithPercent", DefaultStudyWith(SetBox("CriterionEdit", "50%")), "boxes.CriterionEdit",
                       "the box refuses the character \"%\""},
        StudyFaultCase{"TestMissing", DefaultStudyWith(RemoveMember("test")), "test", "missing"},
        StudyFaultCase{"TestAsNumber", DefaultStudyWith(SetMember("test", 1)), "test", "not a text"},
        StudyFaultCase{"TestUnknown", DefaultStudyWith(SetMember("test", "both")), "test",
                       "\"both\" is neither \"lower\" nor \"se\""},
        StudyFaultCase{"TestInCapitals", DefaultStudyWith(SetMember("test", "SE")), "test",
                       "\"SE\" is neither \"lower\" nor \"se\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudyFile, FaultMessageNamesFileMemberAndReason) {
  // The message is the file, the member and the reason, joined by ": ", with no line number.
  const auto reading = ParseStudy(DefaultStudyWith(SetBox("CatchEdit2", "5x")), "study.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(reading));
  EXPECT_EQ(std::get<MemberFault>(reading).Message().toStdString(),
            "study.json: boxes.CatchEdit2: the box refuses the character \"x\"");
  const auto broken = ParseStudy("{\n  \"quorvel_study\": 1,\n  oops\n}", "study.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(broken));
  EXPECT_TRUE(std::get<MemberFault>(broken).Message().contains("(line 3, column "))
      << std::get<MemberFault>(broken).Message().toStdString();
}

TEST(StudyFile, ExplainedFaultAddsTheBoxAsTheWindowsLabelIt) {
  const struct {
    QByteArray json;
    const char* explained;
  } cases[] = {
      {DefaultStudyWith(RemoveBox("CatchEdit3")), "study.json: boxes.CatchEdit3 (the count box for 3 animals): missing"},
      {DefaultStudyWith(SetBox("HaulsEdit2", 6.5)),
       "study.json: boxes.HaulsEdit2 (the number of hauls box of the 2nd row): not a text"},
      {DefaultStudyWith(SetBox("AllHaulsEdit", "6e2")),
       "study.json: boxes.AllHaulsEdit (the All Hauls box): the box refuses the character \"e\""},
      // No such box, and members that are no box, are named as they are.
      {DefaultStudyWith(SetBox("CatchEdit16", "1")), "study.json: boxes.CatchEdit16: no such box"},
      {DefaultStudyWith(SetMember("test", "both")), "study.json: test: \"both\" is neither \"lower\" nor \"se\""},
  };
  for (const auto& c : cases) {
    const auto reading = ParseStudy(c.json, "study.json");
    ASSERT_TRUE(std::holds_alternative<MemberFault>(reading)) << c.explained;
    // For a box, its label comes in parentheses after the member. For no such box, or a member
    // that holds no box, Explained equals Message.
    EXPECT_EQ(std::get<MemberFault>(reading).Explained().toStdString(), c.explained);
  }
}

// A U+FEFF at the start of a text is a character of it like any other (a
// box may hold one): written and read back, it stays; at the start of a
// name, the name is another one. Qt's reader would drop it in both.
TEST(StudyFile, AMarkAtTheStartOfATextOrANameIsKept) {
  Study study = CaptureStudy(DefaultWindows());
  // The mark is the first character of this box's text.
  study.boxes[Field::VarEntryBox] = "\xEF\xBB\xBF" "2";
  EXPECT_EQ(StudyOf(ParseStudy(StudyJson(study), "s.json")), study);
  // It is written as raw bytes, not as an escape.
  EXPECT_TRUE(StudyJson(study).contains("\"VarEntryBox\": \"\xEF\xBB\xBF" "2\""));
  // Escaped, the same.
  EXPECT_EQ(StudyOf(ParseStudy(QByteArray(StudyJson(study)).replace("\xEF\xBB\xBF", "\\ufeff"), "s.json")), study);

  // A second member named with the mark before CatchEdit2 is another name, not a repeat, so it is
  // reported as no such box.
  const QByteArray twice = QByteArray(DefaultStudyFile).replace(R"("CatchEdit2": "5",)", "\"CatchEdit2\": \"5\", \"\xEF\xBB\xBF" "CatchEdit2\": \"6\",");
  const auto reading = ParseStudy(twice, "s.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(reading));
  EXPECT_EQ(std::get<MemberFault>(reading).Message(), "s.json: boxes.\uFEFF" "CatchEdit2: no such box");
}

// A name of megabytes, or one holding a line break, still makes a message
// of one short line.
TEST(StudyFile, NamesInAMessageAreCutAndKeptOnOneLine) {
  // A member name of ten million characters, built only to be cut.
  const QString longName(10 << 20, u'm');
  const auto unknown = ParseStudy(DefaultStudyWith(SetMember(longName.toUtf8().constData(), 1)), "s.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(unknown));
  // Cut to its first 80 characters, then "...".
  EXPECT_EQ(std::get<MemberFault>(unknown).Message(), "s.json: " + QString(80, u'm') + "...: unknown member");

  const auto broken = ParseStudy(DefaultStudyWith(SetBox("Catch\nEdit", "1")), "s.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(broken));
  // The line break in the name shows as "?", keeping the message on one line.
  EXPECT_EQ(std::get<MemberFault>(broken).Message(), "s.json: boxes.Catch?Edit: no such box");

  const auto test = ParseStudy(DefaultStudyWith(SetMember("test", QString(100, u'\u00E9'))), "s.json");
  ASSERT_TRUE(std::holds_alternative<MemberFault>(test));
  EXPECT_EQ(std::get<MemberFault>(test).Message(),
            "s.json: test: \"" + QString(80, u'\u00E9') + "...\" is neither \"lower\" nor \"se\"");
}

// Beyond 64 MiB a file is no study: read no further, whether the file is
// that large or a pipe that never ends.
TEST(StudyFile, LargerThan64MiBIsAFault) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile large(dir.filePath("large.json"));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  // One byte past the largest study, the limit the message calls 64 MiB.
  ASSERT_TRUE(large.resize(MostStudyBytes + 1));  // sparse: no disk is filled
  large.close();
  // After the head the pipe repeats "1" without end, an open string the reader would never see
  // finish.
  const EndlessPipe endless(dir.filePath("endless.json"), "{\"quorvel_study\": 1, \"boxes\": {\"CatchEdit1\": \"", "1");
  ASSERT_TRUE(endless.Made());
  for (const QString& path : {large.fileName(), dir.filePath("endless.json")}) {
    const auto reading = ReadStudy(path);
    ASSERT_TRUE(std::holds_alternative<MemberFault>(reading)) << path.toStdString();
    // The fault names no member; the path alone leads the message.
    EXPECT_EQ(std::get<MemberFault>(reading).Message(), path + ": the file is larger than 64 MiB");
  }
}

TEST(StudyFile, NoFileNameIsAFaultWithoutAWarning) {
  QStringList warnings;
  static QStringList* caught = nullptr;
  caught = &warnings;
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *caught << text; });
  const auto reading = ReadStudy(QString());
  // The write is tried inside the same handler, so a warning from either call is caught.
  const auto writing = WriteStudy(QString(), CaptureStudy(DefaultWindows()));
  qInstallMessageHandler(before);
  ASSERT_TRUE(std::holds_alternative<MemberFault>(reading));
  EXPECT_EQ(std::get<MemberFault>(reading).reason, "cannot be read: no file name given");
  // A write returns an optional fault; it must be set here.
  ASSERT_TRUE(writing);
  EXPECT_EQ(writing->reason, "cannot be written: no file name given");
  EXPECT_EQ(warnings, QStringList());
}

TEST(StudyFile, MissingFileCannotBeRead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto reading = ReadStudy(dir.filePath("none.json"));
  ASSERT_TRUE(std::holds_alternative<MemberFault>(reading));
  EXPECT_TRUE(std::get<MemberFault>(reading).Message().startsWith(dir.filePath("none.json") + ": cannot be read: "));
}

QByteArray Contents(const QString& path) {
  QFile in(path);
  // An empty result, when the file cannot be opened, makes the nonempty check below fail.
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

using quorvel::test::FileSizeLimit;

TEST(StudyFile, HalfWrittenStudyNeverReplacesAGoodOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("study.json");
  ASSERT_FALSE(WriteStudy(path, CaptureStudy(DefaultWindows())));
  const QByteArray good = Contents(path);
  ASSERT_FALSE(good.isEmpty());

  std::optional<MemberFault> fault;
  {
    // The limit lasts only within these braces, so the checks after them run without it.
    const FileSizeLimit limit(100);
    fault = WriteStudy(path, UnusualStudy());
  }
  // The write must have failed, or the test proves nothing about a half-written file.
  ASSERT_TRUE(fault) << "the write did not fail";
  EXPECT_TRUE(fault->Message().startsWith(path + ": cannot be written: ")) << fault->Message().toStdString();
  // The good study is still there, byte for byte.
  EXPECT_EQ(Contents(path), good);
  // Hidden is included so a leftover dot-file would be listed too; only the study itself may
  // remain.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"study.json"});
}

TEST(StudyFile, UnwritablePlaceIsAFault) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath("folder");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString file = dir.filePath("file");
  // A regular file, written first so a path under it names a file as its folder.
  ASSERT_FALSE(WriteStudy(file, CaptureStudy(DefaultWindows())));
  // A missing parent folder, a file used as a folder, and a folder as the target.
  for (const QString& path : {dir.filePath("no/such/folder/study.json"), file + "/study.json", folder}) {
    const auto fault = WriteStudy(path, UnusualStudy());
    ASSERT_TRUE(fault) << path.toStdString();
    EXPECT_TRUE(fault->Message().startsWith(path + ": cannot be written: ")) << fault->Message().toStdString();
  }
  // The folder refused as a target is still a folder.
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // The earlier file still reads as the study first written.
  EXPECT_EQ(StudyOf(ReadStudy(file)), CaptureStudy(DefaultWindows()));
}

// A save would put a regular file in the place of a pipe, a socket or a
// device (as root, even of the system's own); it is refused, the node left
// as it was, also when a link leads to it.
TEST(StudyFile, WhatIsNotARegularFileIsNeverReplaced) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* name;
    // A lambda with no captures converts to this plain function pointer.
    bool (*make)(const QString&);
    char kind;
    const char* reason;
  } nodes[] = {
      {"pipe", quorvel::test::MakeNamedPipe, 'p', "it is a named pipe, not a regular file"},
      {"socket", quorvel::test::MakeSocket, 's', "it is a socket, not a regular file"},
      {"device", [](const QString& path) { return quorvel::test::MakeDevice(path); }, 'c',
       "it is a device, not a regular file"},
      {"folder", [](const QString& path) { return QDir().mkdir(path); }, 'd', "it is a folder, not a regular file"},
  };
  for (const auto& node : nodes) {
    SCOPED_TRACE(node.name);
    const QString path = dir.filePath(node.name);
    // Of the four kinds, only the device may fail to be made; a failure for any other kind is an
    // error.
    if (!node.make(path)) {
      // Only root may make a device.
      EXPECT_EQ(node.kind, 'c') << "cannot make a " << node.name;
      continue;
    }
    const QString link = path + ".json";
    // A link whose name ends in .json, so that an ordinary-looking name leads to the node.
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& target : {path, link}) {
      const auto fault = WriteStudy(target, CaptureStudy(DefaultWindows()));
      ASSERT_TRUE(fault) << target.toStdString();
      // Through the link, the refusal names the kind of the node it leads to.
      EXPECT_EQ(fault->Message(), target + ": cannot be written: " + node.reason);
    }
    // The node is still of its own kind, and not replaced by a regular file.
    EXPECT_EQ(quorvel::test::NodeKind(path), node.kind);
  }
}

}  // namespace
}  // namespace quorvel::files
