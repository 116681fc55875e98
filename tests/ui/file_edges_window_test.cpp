// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's files at their edges, driven through the file
// chooser as a user picks them: observer data and studies that never end,
// that no separator splits or that break the JSON grammar, and saves,
// exports and pictures aimed at what is not a regular file. Each shows one
// error box and changes nothing: not the boxes, not the grid, not the node.
// A pipe fed once opens like a file, its bytes read once.
#include <QApplication>
#include <QChartView>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "files/study_file.h"
#include "model/fields.h"
#include "model/memory_fields.h"
#include "non_regular_files.h"
#include "ui/chart_picture.h"
#include "ui/main_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

using quorvel::test::EndlessPipe;
using quorvel::test::FinitePipe;
using quorvel::test::NodeKind;
using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;
using quorvel::ui::MenuCommand;
using quorvel::ui::WindowProgram;

namespace {

// Writes the bytes and checks the whole count was written. A failed QVERIFY or QCOMPARE here
// returns only from this helper, but the test is still marked failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Serializes the study captured from fresh MemoryFields and replaces every occurrence of `from`
// with `to`, so one valid study can be bent into a broken one. If `from` does not occur, the
// default study comes back unchanged and the row that uses it would no longer test its edge.
QByteArray DefaultStudyWith(const QByteArray& from, const QByteArray& to) {
  return quorvel::files::StudyJson(quorvel::files::CaptureStudy(quorvel::MemoryFields())).replace(from, to);
}

}  // namespace

// Each test starts a new WindowProgram whose chooser, error report and program end are replaced by
// members here. A menu command therefore opens or writes exactly the path given to Trigger, and
// every error box lands in `errors` instead of on screen.
class FileEdgesWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowProgram> program;
  QStringList errors;
  // Returned by the replaced chooser for any request. It is reset in init, so a command run
  // without Trigger gets no file.
  std::optional<ChosenFile> answer;
  // Made once per test object, so the pipe, socket, folder, link and files from initTestCase are
  // there for every test and row.
  QTemporaryDir dir;

  QString Path(const QString& name) const { return dir.filePath(name); }
  // All 25 cells, headings included, row by row, so that a failed open that relabels or fills
  // anything shows as a difference.
  QStringList Grid() {
    QStringList cells;
    for (int row = 0; row <= 4; ++row)
      for (int column = 0; column <= 4; ++column) cells << program->Parameters->Grid().Cell(column, row);
    return cells;
  }
  // Sets what the chooser will answer, then fires the menu action as a click would; `filter` is
  // the chosen filter index passed along with the path.
  void Trigger(MenuCommand command, const QString& path, int filter = 0) {
    answer = ChosenFile{path, filter};
    program->Parameters->MenuAction(command)->trigger();
  }

 private slots:
  void initTestCase();
  void init();
  void cleanup() { program.reset(); }
  void openingShowsOneBoxAndChangesNothing_data();
  void openingShowsOneBoxAndChangesNothing();
  void observerDataFromAPipeFedOnceAreReadOnce();
  void savingNeverReplacesWhatIsNotARegularFile_data();
  void savingNeverReplacesWhatIsNotARegularFile();
  void picturesNeverReplaceWhatIsNotARegularFile();
};

void FileEdgesWindowTest::initTestCase() {
  // Every path below lies in this folder, so an invalid folder would spoil every node that
  // follows.
  QVERIFY(dir.isValid());
  QVERIFY(quorvel::test::MakeNamedPipe(Path("pipe")));
  QVERIFY(quorvel::test::MakeSocket(Path("socket")));
  QVERIFY(QDir().mkdir(Path("folder")));
  // A link named like a study but pointing at the pipe, so a check on the name alone would take it
  // for a file.
  QVERIFY(QFile::link(Path("pipe"), Path("pipe-link.json")));
  WriteFile(Path("quote.csv"), "\"catch,id\n1,2\n");
  // Bytes before the JSON, and the default `"CatchEdit2": "5",` widened so that the key appears
  // twice in the boxes object.
  WriteFile(Path("marked.json"),
            "\xEF\xBB\xBF" + DefaultStudyWith("\"CatchEdit2\": \"5\",", "\"CatchEdit2\": \"5\", \"CatchEdit2\": \"6\","));
  // Puts a raw tab inside a JSON string; the grammar only allows it escaped.
  WriteFile(Path("tab.json"), DefaultStudyWith("\"lower\"", "\"lo\twer\""));
}

void FileEdgesWindowTest::init() {
  errors.clear();
  answer.reset();
  // Keeps the closing or destroying of the windows between tests from quitting the application.
  QApplication::setQuitOnLastWindowClosed(false);
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
  program->guard.report = [this](const QString& text) { errors << text; };
  program->endProgram = [] {};
  // Every file request gets the answer set by Trigger, whatever the request asks.
  program->chooseFile = [this](const FileRequest&) { return answer; };
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(program->Parameters.get()));
  // Waits until the heading cell is labelled, so each test starts from a grid the program has
  // finished setting up.
  QTRY_COMPARE(program->Parameters->Grid().Cell(0, 0), QString("   Effect as % ="));
}

void FileEdgesWindowTest::openingShowsOneBoxAndChangesNothing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("head");      // with `repeated`, a pipe fed for ever
  QTest::addColumn<QByteArray>("repeated");  // empty: the file is there already
  QTest::addColumn<bool>("study");
  QTest::addColumn<QString>("message");
  QTest::newRow("records without an end") << "records.csv" << QByteArray("catch\n") << QByteArray("0\n") << false
                                          << ":10001: more than 9999 records.";
  QTest::newRow("blanks without an end") << "blanks.csv" << QByteArray() << QByteArray("       \n") << false
                                         << ":8388609: the file is larger than 64 MiB.";
  QTest::newRow("zeros without an end") << "zeros.csv" << QByteArray() << QByteArray(4096, '\0') << false
                                        << ":1: a NUL byte, as in UTF-16 text; save the file as UTF-8.";
  QTest::newRow("a record without an end") << "record.csv" << QByteArray("catch\n") << QByteArray("1,") << false
                                           << ":2: a record longer than 1 MiB.";
  QTest::newRow("a header no separator splits") << "quote.csv" << QByteArray() << QByteArray() << false
                                                << ":1: a quoted field is not closed.";
  // Only the prefix is fixed; startsWith in the test lets the system's reason follow it.
  QTest::newRow("a folder as data") << "folder" << QByteArray() << QByteArray() << false << ":1: cannot be read: ";
  // The key string after `{"` never closes, so no JSON error can come before the size limit.
  QTest::newRow("a study without an end") << "endless.json" << QByteArray("{\"quorvel_study\": 1, \"boxes\": {\"")
                                          << QByteArray("CatchEdit1") << true << ": the file is larger than 64 MiB.";
  // The mark before the JSON is read past, since the reported error is the duplicate key and not a
  // parse failure.
  QTest::newRow("a study with a mark and a box twice") << "marked.json" << QByteArray() << QByteArray() << true
                                                       << ": boxes.CatchEdit2 (the count box for 2 animals): given more than once.";
  QTest::newRow("a study with a raw tab") << "tab.json" << QByteArray() << QByteArray() << true
                                          << ": not valid JSON: raw control character U+0009 in a string";
  QTest::newRow("a folder as a study") << "folder" << QByteArray() << QByteArray() << true << ": cannot be read: ";
}

void FileEdgesWindowTest::openingShowsOneBoxAndChangesNothing() {
  QFETCH(QString, name);
  QFETCH(QByteArray, head);
  QFETCH(QByteArray, repeated);
  QFETCH(bool, study);
  QFETCH(QString, message);
  const QString path = Path(name);
  // Stays empty for rows whose file exists already. Otherwise it keeps the writer alive until the
  // test ends.
  std::optional<EndlessPipe> endless;
  if (!repeated.isEmpty()) {
    endless.emplace(path, head, repeated);
    QVERIFY(endless->Made());
  }
  // Moves one box off its default of 5, so that an open that reset the boxes to the defaults would
  // change the capture below.
  program->fields.SetText(quorvel::Field::CatchEdit2, "8");
  const quorvel::files::Study before = quorvel::files::CaptureStudy(program->fields);
  const QStringList grid = Grid();

  Trigger(study ? MenuCommand::OpenStudy : MenuCommand::OpenObserverData, path);
  // Exactly one box: none would hide the failure, and two would mean the error was reported again
  // on the way out.
  QCOMPARE(errors.size(), 1);
  QVERIFY2(errors[0].startsWith(path + message), qPrintable(errors[0]));
  QVERIFY(quorvel::files::CaptureStudy(program->fields) == before);
  QCOMPARE(Grid(), grid);
  // A failed open must not make the path the current study file.
  QCOMPARE(program->StudyFile(), QString());
}

// The pipe's bytes give the boxes and the report's digest; nothing opens it
// a second time (which would wait for a writer that never comes).
void FileEdgesWindowTest::observerDataFromAPipeFedOnceAreReadOnce() {
  // Three records with 1, 0 and 2 catches: one haul each for CatchEdit1 and CatchEdit2, and three
  // hauls in all.
  const QByteArray records = "catch\n1\n0\n2\n";
  const FinitePipe pipe(Path("fed-once.csv"), records);
  QVERIFY(pipe.Made());
  Trigger(MenuCommand::OpenObserverData, Path("fed-once.csv"));
  QCOMPARE(errors, QStringList());
  QCOMPARE(program->fields.Text(quorvel::Field::CatchEdit1), std::string("1"));
  QCOMPARE(program->fields.Text(quorvel::Field::CatchEdit2), std::string("1"));
  QCOMPARE(program->fields.Text(quorvel::Field::AllHaulsEdit), std::string("3"));

  // The report's own path is a regular file; filter 1 is passed with it.
  Trigger(MenuCommand::ExportReport, Path("fed-once.html"), 1);
  QCOMPARE(errors, QStringList());
  QFile report(Path("fed-once.html"));
  QVERIFY(report.open(QIODevice::ReadOnly));
  const QByteArray html = report.readAll();
  QVERIFY(html.contains("fed-once.csv"));
  // The digest is compared against the hash of the bytes written into the pipe, so a second read,
  // which would see nothing, could not give it.
  QVERIFY2(html.contains(QCryptographicHash::hash(records, QCryptographicHash::Sha256).toHex()),
           "the report's digest is not of the bytes counted");
  QCOMPARE(pipe.LaterReaders(), 0);
}

void FileEdgesWindowTest::savingNeverReplacesWhatIsNotARegularFile_data() {
  QTest::addColumn<QString>("name");
  // The letter NodeKind is expected to report for the node: p pipe, s socket, d folder, c device.
  QTest::addColumn<char>("kind");
  QTest::addColumn<QString>("reason");
  QTest::newRow("a named pipe") << "pipe" << 'p' << "it is a named pipe, not a regular file";
  QTest::newRow("a link to a named pipe") << "pipe-link.json" << 'p' << "it is a named pipe, not a regular file";
  QTest::newRow("a socket") << "socket" << 's' << "it is a socket, not a regular file";
  QTest::newRow("a folder") << "folder" << 'd' << "it is a folder, not a regular file";
  QTest::newRow("a device") << "device" << 'c' << "it is a device, not a regular file";
}

void FileEdgesWindowTest::savingNeverReplacesWhatIsNotARegularFile() {
  QFETCH(QString, name);
  QFETCH(char, kind);
  QFETCH(QString, reason);
  const QString path = Path(name);
  // A device node is made only if none is there already; making one may fail without privileges,
  // and the row is then skipped rather than failed.
  if (kind == 'c' && NodeKind(path) != 'c' && !quorvel::test::MakeDevice(path)) QSKIP("only root may make a device");
  // For the link row the kind is read from the pipe it points to, since the check is that the
  // target stays a pipe.
  const char before = NodeKind(name == "pipe-link.json" ? Path("pipe") : path);

  Trigger(MenuCommand::SaveStudyAs, path);
  // Both commands aim at the same node; the results export is given filter 2.
  Trigger(MenuCommand::ExportResults, path, 2);
  const QString box = path + ": cannot be written: " + reason + ".";
  // One identical box per command; the message names the kind of node seen through any link.
  QCOMPARE(errors, QStringList({box, box}));
  QCOMPARE(program->StudyFile(), QString());
  // The node, or for the link its target, must still be of the same kind, meaning nothing replaced
  // it with a regular file.
  QCOMPARE(NodeKind(name == "pipe-link.json" ? Path("pipe") : path), before);
}

void FileEdgesWindowTest::picturesNeverReplaceWhatIsNotARegularFile() {
  // An empty chart view is enough; only where the picture goes is under test.
  QChartView view;
  view.resize(300, 200);
  for (const char* suffix : {".png", ".svg", ".pdf"}) {
    const QString link = Path("picture-link") + suffix;
    // A new link for each suffix, so each picture format meets a link to the pipe and not a
    // leftover file.
    QVERIFY(QFile::link(Path("pipe"), link));
    // Saving through the link must fail instead of opening the pipe for writing.
    QVERIFY(!quorvel::ui::SaveChartPicture(view, link, "Power curves"));
    QCOMPARE(NodeKind(Path("pipe")), 'p');
    // The same picture to a regular file is written whole.
    const QString file = Path("picture") + suffix;
    QVERIFY(quorvel::ui::SaveChartPicture(view, file, "Power curves"));
    // A size above zero shows the format is writable at all, so the failure above comes from the
    // target and not from the format.
    QVERIFY(QFileInfo(file).size() > 0);
  }
}

QTEST_MAIN(FileEdgesWindowTest)
#include "file_edges_window_test.moc"
