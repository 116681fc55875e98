// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "files/observer_records.h"
#include "default_catches.h"
#include "non_regular_files.h"

namespace quorvel::files {
namespace {

using quorvel::test::EndlessPipe;

// The counts a reading gave; a fault fails the calling test with its text.
ObserverCounts CountsOf(const std::variant<ObserverCounts, LineFault>& reading) {
  // ADD_FAILURE, unlike an assertion, lets this helper return a value: the test is marked failed
  // and goes on with zeroed counts, so the caller's own checks fail too rather than reading the
  // wrong alternative of the variant.
  if (const auto* fault = std::get_if<LineFault>(&reading)) {
    ADD_FAILURE() << fault->Message().toStdString();
    return {};
  }
  return std::get<ObserverCounts>(reading);
}

// Slot k of the array holds the hauls that caught k+1 animals, so Hauls({0, 1}) means one haul of
// 2. Slots not listed stay zero. Callers pass at most MaxCatch values, as std::copy writes one
// slot per value.
std::array<int, MaxCatch> Hauls(std::initializer_list<int> first) {
  std::array<int, MaxCatch> hauls{};
  std::copy(first.begin(), first.end(), hauls.begin());
  return hauls;
}

// EXPECT rather than ASSERT, since ASSERT only works in a function returning void. The QFile
// closes when it leaves scope, so the bytes are on disk before the returned path is read.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  EXPECT_EQ(out.write(bytes), bytes.size());
  return path;
}

// The default data set as an observer would export it: one line per haul,
// catches among other columns, in no particular order.
QByteArray DefaultDataRecords() {
  // The catches come in shuffled order, so the reader is shown it must not depend on their order.
  const std::vector<int> catches = quorvel::test::ShuffledDefaultCatches(2024);
  // The catch is the third of five columns. The observer field below holds a comma inside quotes,
  // which must not shift the columns after it.
  QByteArray text = "trip,haul,catch,species,observer\n";
  // The trip is i / 10, so ten hauls share a trip; the haul number is i itself.
  for (std::size_t i = 0; i < catches.size(); ++i)
    text += QByteArray("T%1,%2,%3,Phocoena phocoena,\"Smith, J.\"\n")
                .replace("%1", QByteArray::number(int(i / 10)))
                .replace("%2", QByteArray::number(int(i)))
                .replace("%3", QByteArray::number(catches[i]));
  // One header line plus one line per catch, each ending in a line end.
  return text;
}

TEST(ObserverRecords, DefaultDataFileGivesTheDefaultBoxes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray records = DefaultDataRecords();
  // 63 line ends are the header plus 62 records; this guards the helper before the reader is
  // judged.
  ASSERT_EQ(records.count('\n'), 63);
  const ObserverCounts counts = CountsOf(ReadObserverRecords(WriteFile(dir, "records.csv", records)));
  // 10+5+2+1+2+1 = 21 hauls caught something. The other 41 of the 62 records caught none: a zero
  // catch counts as a record but fills no slot.
  EXPECT_EQ(counts.hauls, Hauls({10, 5, 2, 1, 2, 1}));
  EXPECT_EQ(counts.records, 62);

  // Every one of the MaxCatch count boxes gets a text, slots beyond the last nonzero one showing
  // "0"; the all-hauls box shows the record count.
  const CountBoxTexts texts = BoxTexts(counts);
  const std::array<std::string, MaxCatch> expected{"10", "5", "2", "1", "2", "1", "0", "0",
                                                   "0",  "0", "0", "0", "0", "0", "0"};
  EXPECT_EQ(texts.counts, expected);
  EXPECT_EQ(texts.allHauls, "62");
}

// PrintTo makes gtest print only the case name, not its bytes, which run to a mebibyte in one
// case.
struct ReadableCase {
  const char* name;
  QByteArray bytes;
  std::array<int, MaxCatch> hauls;
  int records;
  friend void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }
};

class ReadableFile : public ::testing::TestWithParam<ReadableCase> {};

// Piece sizes to read a text in: the smallest for short texts, where a
// split falls on every byte; an odd size for long ones.
std::vector<qint64> PieceSizes(const QByteArray& bytes) {
  // Only the one-mebibyte case is this long. Reading it a byte at a time would take over a million
  // reads; 4097, one past 4096, lets the piece borders fall at shifting offsets.
  if (bytes.size() > 64 * 1024) return {4097};
  // Size 1 puts a border between every two bytes, so every CR LF pair, quote pair and mark is
  // split somewhere.
  return {1, 2, 5};
}

// The file read from a device piece by piece, as a pipe may hand it over.
std::variant<ObserverCounts, LineFault> ReadInPieces(const QByteArray& bytes, qint64 pieceBytes) {
  // QBuffer is opened read-only and handed over like a file device; the overload also takes the
  // file name for messages and the largest read.
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadObserverRecords(buffer, "data.csv", pieceBytes);
}

// The digest of every byte of the file, mark and blank lines included.
std::string Sha256Of(const QByteArray& bytes) {
  // toHex gives lowercase hex, the form the reader's digest is compared in.
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

TEST_P(ReadableFile, GivesItsCountsAndTheDigestOfItsBytes) {
  // Parsing the whole text at once gives the reference that each piecewise read below must match.
  const ObserverCounts counts = CountsOf(ParseObserverRecords(GetParam().bytes, "data.csv"));
  EXPECT_EQ(counts.hauls, GetParam().hauls);
  EXPECT_EQ(counts.records, GetParam().records);
  // The digest covers the raw bytes, so two files differing only in a mark, a CR or a blank line
  // still differ.
  EXPECT_EQ(counts.sha256, Sha256Of(GetParam().bytes));
  // A line end, a mark or a quote split between two pieces is read alike.
  for (const qint64 piece : PieceSizes(GetParam().bytes)) {
    const ObserverCounts inPieces = CountsOf(ReadInPieces(GetParam().bytes, piece));
    EXPECT_EQ(inPieces.hauls, GetParam().hauls) << piece;
    EXPECT_EQ(inPieces.records, GetParam().records) << piece;
    // Compared to the one-piece digest, so hashing must not depend on where the pieces end.
    EXPECT_EQ(inPieces.sha256, counts.sha256) << piece;
  }
}

// Each case gives the bytes, the haul slots and the record count. In SemicolonWithQuoting the
// header is split at semicolons and the catches "2" and " 3 " fill slots 1 and 2: blanks around a
// catch are dropped. In CommaWithCrlfAndNoLastLineEnd the catches 4 and 15 fill slots 3 and 14,
// and the last record counts without its line end. In LeadingZeros "007" fills slot 6, while "000"
// adds only a record.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadableFile,
    ::testing::Values(
        ReadableCase{"SemicolonWithQuoting",
                     "vessel;\"catch\";note\n\"Anna; II\";2;\"said \"\"two\"\"\"\n\"B\";\" 3 \";\n", Hauls({0, 1, 1}), 2},
        ReadableCase{"TabWithMarkAndCrlf",
                     "\xEF\xBB\xBFid\tCatch\tarea\r\n1\t1\tNorth Sea, east\r\n2\t0\t\"a\tb\"\r\n3\t1\t\r\n",
                     Hauls({2}), 3},
        ReadableCase{"CommaWithCrlfAndNoLastLineEnd", "catch,id\r\n4,a\r\n15,b", Hauls({0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 2},
        ReadableCase{"HeaderInAnyCaseWithBlanks", "id, CaTcH ,x\n1,  2  ,y\n", Hauls({0, 1}), 1},
        ReadableCase{"QuotedHeaderWithBlanks", "\" catch \"\n1\n", Hauls({1}), 1},
        ReadableCase{"OtherCatchWordsAreOtherColumns", "catches,catch,catch_kg\nx,1,y\n", Hauls({1}), 1},
        ReadableCase{"SeparatorThatMakesOneCatchField", "catch;weight,kg\n2;1,5\n", Hauls({0, 1}), 1},
        ReadableCase{"LineBreaksInsideQuotes", "note,catch\n\"two\nlines\",1\n\"three\r\nlines\r\nhere\",2\n", Hauls({1, 1}), 2},
        ReadableCase{"BlankLinesSkipped", "\n\ncatch\n\n1\n   \n\r\n2\n\n", Hauls({1, 1}), 2},
        ReadableCase{"LeadingZeros", "catch\n007\n000\n", Hauls({0, 0, 0, 0, 0, 0, 1}), 2},
        ReadableCase{"RecordsWithFewerOrMoreFieldsThanTheHeader", "catch,a\n1\n2,x,y,z\n", Hauls({1, 1}), 2},
        // The longest record taken: 1 MiB, its line end not counted.
        ReadableCase{"RecordOfOneMebibyte", "catch,note\r\n3," + QByteArray((1 << 20) - 2, 'x') + "\r\n", Hauls({0, 0, 1}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest counts taken: one haul more per catch, or one record more, is a fault, as
// TooManyHaulsForOneCatch and TooManyRecords show.
TEST(ObserverRecords, TakesTheLargestCountsTheBoxesHold) {
  QByteArray text = "catch\n";
  // MaxHaulsPerCatch hauls of one animal, then zeros up to MaxRecords records in all; the
  // expectations below take these to be 999 and 9999.
  for (int i = 0; i < MaxHaulsPerCatch; ++i) text += "1\n";
  for (int i = MaxHaulsPerCatch; i < MaxRecords; ++i) text += "0\n";
  const ObserverCounts counts = CountsOf(ParseObserverRecords(text, "data.csv"));
  EXPECT_EQ(counts.hauls, Hauls({999}));
  EXPECT_EQ(counts.records, 9999);
  // The full widths, three and four digits, must fit the boxes' texts.
  EXPECT_EQ(BoxTexts(counts).counts[0], "999");
  EXPECT_EQ(BoxTexts(counts).allHauls, "9999");
}

QByteArray Repeated(const QByteArray& head, const QByteArray& line, int times) {
  QByteArray text = head;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// The message is the whole text expected, file name and line included.
struct FaultCase {
  const char* name;
  QByteArray bytes;
  const char* message;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class FaultyFile : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyFile, NamesTheLineOfItsFirstFault) {
  const auto reading = ParseObserverRecords(GetParam().bytes, "data.csv");
  const auto* fault = std::get_if<LineFault>(&reading);
  // ASSERT, so the dereferences below never meet a null pointer.
  ASSERT_NE(fault, nullptr) << "read without a fault";
  EXPECT_EQ(fault->Message().toStdString(), GetParam().message);
  // Whichever piece size is used, the same fault is found on the same line, with the same note.
  for (const qint64 piece : PieceSizes(GetParam().bytes)) {
    const auto inPieces = ReadInPieces(GetParam().bytes, piece);
    ASSERT_TRUE(std::holds_alternative<LineFault>(inPieces)) << piece;
    EXPECT_EQ(std::get<LineFault>(inPieces).Message().toStdString(), GetParam().message) << piece;
    EXPECT_EQ(std::get<LineFault>(inPieces).note, fault->note) << piece;
  }
  // Only a catch above what the count boxes hold needs a word on why.
  EXPECT_EQ(fault->note.isEmpty(), !QString(GetParam().message).contains("is above 15")) << fault->note.toStdString();
}

TEST(FaultyFile, ExplainsThatAHaulCountsUpTo15Animals) {
  const auto reading = ParseObserverRecords("catch\n15\n16\n", "data.csv");
  ASSERT_TRUE(std::holds_alternative<LineFault>(reading));
  EXPECT_EQ(std::get<LineFault>(reading).Explained().toStdString(),
            "data.csv:3: the catch \"16\" is above 15; the program counts up to 15 animals per haul");
  // Blank lines and a line of one blank between records are skipped, not read as empty catches.
  const auto empty = ParseObserverRecords("catch\n\n2\n \n", "data.csv");
  ASSERT_TRUE(std::holds_alternative<ObserverCounts>(empty));
  // An empty catch carries no note, so Explained adds nothing to Message.
  const auto blank = ParseObserverRecords("id,catch\n1,\n", "data.csv");
  ASSERT_TRUE(std::holds_alternative<LineFault>(blank));
  EXPECT_EQ(std::get<LineFault>(blank).Explained(), std::get<LineFault>(blank).Message());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, FaultyFile,
    ::testing::Values(
        FaultCase{"NoCatchColumn", "id,haul\n1,2\n", "data.csv:1: no column is named catch"},
        // No separator splits these headers: their fault is told, not a
        // missing catch column.
        FaultCase{"HeaderQuoteNeverClosed", "\n\"catch,id\n1,2\n", "data.csv:2: a quoted field is not closed"},
        FaultCase{"HeaderTextAfterAClosingQuote", "catch,\"id\"x\n1,2\n", "data.csv:1: a quote out of place"},
        // Nothing but blank lines: no header, named at the first line, not
        // at one past the end.
        FaultCase{"OnlyBlankLines", "\n  \r\n\n", "data.csv:1: no column is named catch"},
        FaultCase{"HeaderLongerThanAMebibyte", "catch," + QByteArray(1 << 20, 'x') + "\n1\n",
                  "data.csv:1: a record longer than 1 MiB"},
        FaultCase{"RecordLongerThanAMebibyte", "catch\n1\n\"" + QByteArray(1 << 20, '\n') + "\"\n",
                  "data.csv:3: a record longer than 1 MiB"},
        FaultCase{"CatchInsideAQuotedName", "id,\"catch,kg\"\n1,2\n", "data.csv:1: no column is named catch"},
        FaultCase{"TwoCatchColumns", "catch,id,Catch\n1,2,3\n", "data.csv:1: more than one column is named catch"},
        FaultCase{"EmptyFile", "", "data.csv:1: no column is named catch"},
        FaultCase{"HeaderBelowBlankLines", "\n\r\nid\n1\n", "data.csv:3: no column is named catch"},
        FaultCase{"NoRecords", "catch\n\n", "data.csv:1: no records below the header"},
        FaultCase{"EmptyCatch", "id,catch\n1,2\n2,\n", "data.csv:3: the catch is empty"},
        FaultCase{"BlankCatch", "id,catch\n1,\"  \"\n", "data.csv:2: the catch is empty"},
        FaultCase{"RecordEndsBeforeItsCatch", "id,catch\n1\n", "data.csv:2: the catch is empty"},
        FaultCase{"DecimalCatch", "catch\n2.5\n", "data.csv:2: the catch \"2.5\" is not a whole number"},
        FaultCase{"SignedCatch", "catch\n+3\n", "data.csv:2: the catch \"+3\" is not a whole number"},
        FaultCase{"NegativeCatch", "catch\n-1\n", "data.csv:2: the catch \"-1\" is not a whole number"},
        FaultCase{"TwoNumbersInOneCatch", "catch\n1 2\n", "data.csv:2: the catch \"1 2\" is not a whole number"},
        FaultCase{"TabIsNoBlank", "id,catch\n1,\t3\n", "data.csv:2: the catch \"\\t3\" is not a whole number"},
        FaultCase{"LongTextCut", "catch\n12345678901234567890x\n",
                  "data.csv:2: the catch \"12345678901234567890...\" is not a whole number"},
        FaultCase{"CatchAbove15", "catch\n15\n16\n", "data.csv:3: the catch \"16\" is above 15"},
        FaultCase{"CatchFarAbove15", "catch\n99999999999999999999\n",
                  "data.csv:2: the catch \"99999999999999999999\" is above 15"},
        FaultCase{"FaultAfterARecordOnTwoLines", "id,note,catch\n1,\"two\nlines\",3\n2,x,y\n",
                  "data.csv:4: the catch \"y\" is not a whole number"},
        FaultCase{"FaultInARecordOnTwoLines", "id,note,catch\n1,\"two\r\nlines\",y\n",
                  "data.csv:2: the catch \"y\" is not a whole number"},
        FaultCase{"BlankLinesCount", "catch\n1\n\n  \n\r\nx\n", "data.csv:6: the catch \"x\" is not a whole number"},
        FaultCase{"LoneCarriageReturnEndsALine", "catch\r1\rx\r", "data.csv:3: the catch \"x\" is not a whole number"},
        FaultCase{"MarkIsNoLine", "\xEF\xBB\xBF" "catch\n1\nx\n", "data.csv:3: the catch \"x\" is not a whole number"},
        FaultCase{"FirstFaultWins", "catch\n1\n99\nx\n", "data.csv:3: the catch \"99\" is above 15"},
        FaultCase{"QuoteInsideAField", "id,catch\n1,2\nab\"c,1\n", "data.csv:3: a quote out of place"},
        FaultCase{"TextAfterAClosingQuote", "id,catch\n\"a\"b,1\n", "data.csv:2: a quote out of place"},
        FaultCase{"QuoteNeverClosed", "id,catch\n1,2\n\"open,3\n4,5\n", "data.csv:3: a quoted field is not closed"},
        FaultCase{"TooManyHaulsForOneCatch", Repeated("catch\n", "2\n", 1000), "data.csv:1001: more than 999 hauls caught 2"},
        FaultCase{"TooManyRecords", Repeated("catch\n", "0\n", 10000), "data.csv:10001: more than 9999 records"},
        FaultCase{"Utf16LittleEndian", QByteArray("\xFF\xFE" "c\0a\0t\0c\0h\0\n\0", 14),
                  "data.csv:1: the file is UTF-16 text; save it as UTF-8"},
        FaultCase{"Utf16BigEndian", QByteArray("\xFE\xFF\0c\0a\0t\0c\0h\0\n", 14),
                  "data.csv:1: the file is UTF-16 text; save it as UTF-8"},
        FaultCase{"Utf16WithoutMark", QByteArray("catch\n1\n\0" "2\0\n\0", 13),
                  "data.csv:3: a NUL byte, as in UTF-16 text; save the file as UTF-8"},
        FaultCase{"LargerThan64MiB", QByteArray((64 << 20) + 1, '\n'), "data.csv:67108865: the file is larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sources that never end, as a named pipe fed for ever: each ends with its
// fault, having held no more than a record.
TEST(ObserverRecords, EndlessSourceEndsWithAFault) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each source is a head written once, then a piece written over and over, and the line its fault
  // is expected on.
  const struct {
    const char* name;
    QByteArray head, repeated;
    const char* where;
  } sources[] = {
      {"records", "catch\n", "0\n", ":10001: more than 9999 records"},
      {"one record", "catch\n", "1,", ":2: a record longer than 1 MiB"},
      {"blanks", "", "       \n", ":8388609: the file is larger than 64 MiB"},
      {"zeros", "", QByteArray(4096, '\0'), ":1: a NUL byte, as in UTF-16 text; save the file as UTF-8"},
  };
  for (const auto& source : sources) {
    const QString path = dir.filePath(source.name);
    const EndlessPipe pipe(path, source.head, source.repeated);
    // Without the node the path would name no file, and the read would fail for another reason.
    ASSERT_TRUE(pipe.Made()) << source.name;
    const auto reading = ReadObserverRecords(path);
    ASSERT_TRUE(std::holds_alternative<LineFault>(reading)) << source.name;
    // The message starts with the path exactly as given.
    EXPECT_EQ(std::get<LineFault>(reading).Message(), path + source.where);
  }
}

TEST(ObserverRecords, NoFileNameIsAFaultWithoutAWarning) {
  QStringList warnings;
  // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing; it
  // reaches the local list through this static pointer.
  static QStringList* caught = nullptr;
  caught = &warnings;
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { *caught << text; });
  const auto reading = ReadObserverRecords(QString());
  // The old handler is restored before any assertion, so a failing ASSERT cannot leave the handler
  // writing to a dead local.
  qInstallMessageHandler(before);
  ASSERT_TRUE(std::holds_alternative<LineFault>(reading));
  // The reason alone, without the file name and line that Message adds.
  EXPECT_EQ(std::get<LineFault>(reading).reason, "cannot be read: no file name given");
  // Every Qt message logged during the read was caught above; none is expected.
  EXPECT_EQ(warnings, QStringList());
}

TEST(ObserverRecords, UnreadableFileIsAFaultOfItsFirstLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A path that does not exist and a path that is a folder.
  for (const QString& path : {dir.filePath("missing.csv"), dir.path()}) {
    const auto reading = ReadObserverRecords(path);
    const auto* fault = std::get_if<LineFault>(&reading);
    ASSERT_NE(fault, nullptr) << path.toStdString();
    // After the fixed words comes the system's reason, which differs by case, so only the start is
    // compared.
    EXPECT_TRUE(fault->Message().startsWith(path + ":1: cannot be read: ")) << fault->Message().toStdString();
  }
}

}  // namespace
}  // namespace quorvel::files
