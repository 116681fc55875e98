// SPDX-License-Identifier: GPL-3.0-or-later
// Changes not saved: another study, opened from the menu or dropped, asks
// whether to save them before it replaces them; Save keeps them (naming the
// study when it has no file yet), Discard drops them and Cancel leaves
// everything as it was. A study that does not open, observer data, Restore
// and Quit ask nothing.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>

#include "files/study_file.h"
#include "model/fields.h"
#include "named_control.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"
#include "ui/unsaved_changes.h"
#include "ui/window_program.h"

using quorvel::Field;
using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;
using quorvel::ui::MenuCommand;
using quorvel::ui::UnsavedChanges;
using quorvel::ui::WindowProgram;

// Registers the enum with Qt's meta-type system, so QTest::addColumn and QFETCH in answers can
// carry an UnsavedChanges value in the data table.
Q_DECLARE_METATYPE(UnsavedChanges)

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one compare equal here; the untitled rows check for a missing file with QFile::exists
// instead.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sends a drag-enter before the drop, both at (5, 5) with a copy action and one local-file URL, as
// a real drag would; both events share the same mime data, which lives until both sends return.
void Drop(QWidget* target, const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
}

}  // namespace

class UnsavedChangesTest : public QObject {
  Q_OBJECT

 private:
  // Made anew in init and destroyed in cleanup, so each test starts from the default study.
  std::unique_ptr<WindowProgram> program;
  // Filled by guard.report; most tests expect it to stay empty.
  QStringList errors;
  // The question hook appends one entry per call, so its size is how many times the program asked.
  QStringList questions;  // the studies the question named
  // What the question hook returns; init resets it to Discard.
  UnsavedChanges answer = UnsavedChanges::Discard;
  // An empty value makes chooseFile return nullopt, which the program sees as a cancelled dialog.
  std::optional<QString> openAnswer;  // what the file dialogs answer
  std::optional<QString> saveAnswer;
  // Every request chooseFile received, in order, so answers can compare their captions.
  QList<FileRequest> requests;
  // Counts calls of endProgram, which stands in for quitting in these tests.
  int ends = 0;
  // Lives for the whole test object, so files written by one data row are still there in the next.
  QTemporaryDir dir;

  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QLineEdit* Box(Field field) { return qobject_cast<QLineEdit*>(Main().Control(field)); }
  // Reads the program's field text rather than the box, so it shows what the program holds.
  QString Text(Field field) { return QString::fromStdString(program->fields.Text(field)); }
  QAction* Action(MenuCommand command) { return Main().MenuAction(command); }
  QString Path(const char* name) { return dir.filePath(name); }
  QString Status() { return Named<QLabel>(Main(), "StudyStatusLabel")->text(); }
  // The box is emptied and then typed into with key events, so it changes the way a user's typing
  // changes it.
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }
  // A study of the default boxes but for the trials, written as a file.
  void WriteOtherStudy(const QString& path, const char* trials) {
    // Captured from the current fields, so only the trials differ from the window; the default 500
    // trials become, for example, 70. A non-empty result from WriteStudy fails the test.
    quorvel::files::Study study = quorvel::files::CaptureStudy(program->fields);
    study.boxes[Field::NofTrialsEdit] = trials;
    QVERIFY(!quorvel::files::WriteStudy(path, study));
  }
  // saveAnswer stays set after this, so tests that call it overwrite it before the next dialog.
  void SaveAs(const QString& path) {
    saveAnswer = path;
    Action(MenuCommand::SaveStudyAs)->trigger();
    QCOMPARE(program->StudyFile(), path);
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init();
  void cleanup() { program.reset(); }
  void answers_data();
  void answers();
  void savingThatFailsCancelsTheOpening();
  void noQuestionWithoutChanges();
  void noQuestionForAStudyThatDoesNotOpen();
  void savedOverTheStudyToOpenOpensAsSaved();
  void noQuestionForDataRestoreAndQuit();
  void theBoxAsksWithThreeButtons();
};

void UnsavedChangesTest::init() {
  errors.clear();
  questions.clear();
  requests.clear();
  answer = UnsavedChanges::Discard;
  openAnswer.reset();
  saveAnswer.reset();
  ends = 0;
  // Keeps the application running while one program's windows close and the next program's open.
  QApplication::setQuitOnLastWindowClosed(false);
  // The previous program, if any, is destroyed before the new one starts, so two main windows
  // never exist at once.
  program.reset();
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
  // Errors are collected for the checks, not shown.
  program->guard.report = [this](const QString& text) { errors << text; };
  program->endProgram = [this] { ++ends; };
  // Save requests take saveAnswer and other requests take openAnswer; an empty answer returns
  // nullopt, which counts as a cancelled dialog.
  program->chooseFile = [this](const FileRequest& request) -> std::optional<ChosenFile> {
    requests << request;
    const std::optional<QString>& path = request.purpose == FileRequest::Purpose::Save ? saveAnswer : openAnswer;
    if (!path) return std::nullopt;
    return ChosenFile{*path, 0};
  };
  // Records the study name the program passed and answers at once, with no box shown.
  program->askAboutUnsavedChanges = [this](const QString& study) {
    questions << study;
    return answer;
  };
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  // Waits until the grid shows results, so the tests start from a finished start-up.
  QTRY_VERIFY(!Main().Grid().Cell(0, 0).isEmpty());
}

// Each row is one way to answer; "save untitled, no name given", for example, has no file, answers
// Save and cancels the save dialog, so nothing opens and nothing is written.
void UnsavedChangesTest::answers_data() {
  QTest::addColumn<bool>("named");      // the study with changes has a file
  QTest::addColumn<bool>("dropped");    // the other study is dropped, not chosen in the menu
  QTest::addColumn<UnsavedChanges>("reply");
  QTest::addColumn<bool>("nameGiven");  // the save dialog, if asked, is answered
  QTest::addColumn<bool>("opens");      // the other study replaces the changed one
  QTest::addColumn<bool>("saved");      // the changes are in a file afterwards

  QTest::newRow("discard") << true << false << UnsavedChanges::Discard << true << true << false;
  QTest::newRow("discard, dropped") << true << true << UnsavedChanges::Discard << true << true << false;
  QTest::newRow("save") << true << false << UnsavedChanges::Save << true << true << true;
  QTest::newRow("save, dropped") << true << true << UnsavedChanges::Save << true << true << true;
  QTest::newRow("save untitled") << false << false << UnsavedChanges::Save << true << true << true;
  QTest::newRow("save untitled, no name given") << false << false << UnsavedChanges::Save << false << false << false;
  QTest::newRow("save untitled dropped, no name given") << false << true << UnsavedChanges::Save << false << false
                                                        << false;
  QTest::newRow("cancel") << true << false << UnsavedChanges::Cancel << true << false << false;
  QTest::newRow("cancel, dropped") << true << true << UnsavedChanges::Cancel << true << false << false;
  QTest::newRow("cancel untitled") << false << false << UnsavedChanges::Cancel << true << false << false;
}

void UnsavedChangesTest::answers() {
  QFETCH(bool, named);
  QFETCH(bool, dropped);
  QFETCH(UnsavedChanges, reply);
  QFETCH(bool, nameGiven);
  QFETCH(bool, opens);
  QFETCH(bool, saved);

  // The untitled rows use untitled.json only as the name the save dialog gives. The file is
  // removed first because the folder keeps every row's files.
  const QString first = Path(named ? "first.json" : "untitled.json");
  const QString other = Path("other.json");
  QFile::remove(first);
  WriteOtherStudy(other, "70");
  if (named) SaveAs(first);
  const QByteArray firstBefore = FileBytes(first);
  // The default CatchEdit2 of 5 becomes 8, which the program must count as a change.
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  QVERIFY(program->StudyChanged());
  const QString statusBefore = Status();
  // The Save As dialog of an earlier step would otherwise count among the captions checked below.
  requests.clear();

  answer = reply;
  openAnswer = other;
  // With no name given, the save dialog counts as cancelled.
  saveAnswer = nameGiven ? std::optional<QString>(first) : std::nullopt;
  if (dropped) {
    Drop(&Main(), other);
  } else {
    Action(MenuCommand::OpenStudy)->trigger();
  }

  // The question names only the file name, or "Untitled study", and comes exactly once.
  QCOMPARE(questions, QStringList{named ? QString("first.json") : QString("Untitled study")});
  // The question comes once the study to open is chosen and read; a study
  // with a file saves there without a dialog.
  const bool savesAs = reply == UnsavedChanges::Save && !named;
  // The expected captions, in order: "save untitled" gives {"Open study", "Save study"}; "save,
  // dropped" gives none.
  QStringList asked;
  for (const FileRequest& request : requests) asked << request.caption;
  QStringList expected;
  if (!dropped) expected << "Open study";
  if (savesAs) expected << "Save study";
  QCOMPARE(asked, expected);

  // Opening shows other.json as written: CatchEdit2 back to 5, 70 trials, and no change.
  if (opens) {
    QCOMPARE(program->StudyFile(), other);
    QCOMPARE(Text(Field::CatchEdit2), QString("5"));
    QCOMPARE(Text(Field::NofTrialsEdit), QString("70"));
    QVERIFY(!program->StudyChanged());
  } else {
    QCOMPARE(program->StudyFile(), named ? first : QString());
    QCOMPARE(Text(Field::CatchEdit2), QString("8"));
    QCOMPARE(Text(Field::NofTrialsEdit), QString("500"));
    QVERIFY(program->StudyChanged());
    QCOMPARE(Status(), statusBefore);
  }
  if (saved) {
    // The saved file holds the typed value, in the JSON layout WriteStudy writes.
    QVERIFY(FileBytes(first).contains("\"CatchEdit2\": \"8\""));
  } else if (named) {
    QCOMPARE(FileBytes(first), firstBefore);
  } else {
    QVERIFY(!QFile::exists(first));
  }
  QCOMPARE(errors, QStringList());
}

// The save goes to a folder that does not exist, so writing fails with one error, and the study to
// open must not replace the unsaved one.
void UnsavedChangesTest::savingThatFailsCancelsTheOpening() {
  const QString other = Path("other.json");
  WriteOtherStudy(other, "70");
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  answer = UnsavedChanges::Save;
  saveAnswer = Path("no-such-folder/study.json");
  openAnswer = other;
  Action(MenuCommand::OpenStudy)->trigger();
  QCOMPARE(questions.size(), 1);
  QCOMPARE(errors.size(), 1);
  QVERIFY2(errors[0].startsWith(*saveAnswer + ": cannot be written"), qPrintable(errors[0]));
  QCOMPARE(program->StudyFile(), QString());
  QCOMPARE(Text(Field::CatchEdit2), QString("8"));
  QCOMPARE(Text(Field::NofTrialsEdit), QString("500"));
}

// A study just opened has no changes, so dropping another opens it without a question.
void UnsavedChangesTest::noQuestionWithoutChanges() {
  const QString other = Path("other.json");
  WriteOtherStudy(other, "70");
  openAnswer = other;
  Action(MenuCommand::OpenStudy)->trigger();
  QCOMPARE(program->StudyFile(), other);

  // Changed and changed back is no change.
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  // Back to 5, the value in other.json, so the study counts as unchanged again.
  ReplaceTyped(Box(Field::CatchEdit2), "5");
  const QString again = Path("again.json");
  WriteOtherStudy(again, "90");
  Drop(&Main(), again);
  QCOMPARE(program->StudyFile(), again);
  QCOMPARE(Text(Field::NofTrialsEdit), QString("90"));
  QCOMPARE(questions, QStringList());
  QCOMPARE(errors, QStringList());
}

// Three attempts that never reach the question: a cancelled dialog, which reports nothing, and the
// faulty file chosen and then dropped, which give the two errors.
void UnsavedChangesTest::noQuestionForAStudyThatDoesNotOpen() {
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  answer = UnsavedChanges::Discard;  // would open the study, were it asked
  // The open dialog cancelled, a faulty study chosen and one dropped.
  Action(MenuCommand::OpenStudy)->trigger();
  QFile broken(Path("broken.json"));
  QVERIFY(broken.open(QIODevice::WriteOnly));
  // Cut short, so reading it fails as JSON.
  broken.write("{\"quorvel_study\": 1,");
  broken.close();
  openAnswer = broken.fileName();
  Action(MenuCommand::OpenStudy)->trigger();
  Drop(&Main(), broken.fileName());
  QCOMPARE(questions, QStringList());
  QCOMPARE(errors.size(), 2);
  QVERIFY2(errors[0].startsWith(broken.fileName() + ": not valid JSON"), qPrintable(errors[0]));
  QCOMPARE(Text(Field::CatchEdit2), QString("8"));
  QVERIFY(program->StudyChanged());
}

void UnsavedChangesTest::savedOverTheStudyToOpenOpensAsSaved() {
  // Saved, as the question asks, over the very file chosen to open: the
  // study opens as it now is, and the window and the file agree.
  const QString other = Path("other.json");
  WriteOtherStudy(other, "70");
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  answer = UnsavedChanges::Save;
  openAnswer = other;
  saveAnswer = other;
  // The file is overwritten with the changed study before it is read, so what opens is the typed 8
  // and the default 500, not the 70 written earlier.
  Action(MenuCommand::OpenStudy)->trigger();
  QCOMPARE(questions, QStringList{"Untitled study"});
  QCOMPARE(program->StudyFile(), other);
  QCOMPARE(Text(Field::CatchEdit2), QString("8"));
  QCOMPARE(Text(Field::NofTrialsEdit), QString("500"));
  QVERIFY(!program->StudyChanged());
  QVERIFY(FileBytes(other).contains("\"CatchEdit2\": \"8\""));
  QCOMPARE(errors, QStringList());
}

void UnsavedChangesTest::noQuestionForDataRestoreAndQuit() {
  // Cancel would stop observer data, Restore and Quit alike, were the question asked.
  answer = UnsavedChanges::Cancel;  // would stop each of them, were it asked
  const QString study = Path("kept.json");
  SaveAs(study);
  ReplaceTyped(Box(Field::CatchEdit2), "8");

  // Observer data stay in the same study, its changes with them.
  QFile records(Path("records.csv"));
  QVERIFY(records.open(QIODevice::WriteOnly));
  // A header and three records, so AllHaulsEdit becomes 3.
  records.write("catch\n1\n0\n2\n");
  records.close();
  openAnswer = records.fileName();
  Action(MenuCommand::OpenObserverData)->trigger();
  QCOMPARE(Text(Field::AllHaulsEdit), QString("3"));
  QCOMPARE(program->StudyFile(), study);
  QCOMPARE(Status(), QString("Study kept.json, changes not saved"));

  // Restore sets the hauls box to 62 without a question.
  Named<QPushButton>(*program->SettingsForm, "RestoreBtn")->click();
  QCOMPARE(Text(Field::AllHaulsEdit), QString("62"));

  ReplaceTyped(Box(Field::CatchEdit2), "9");
  // Quit ends the program once even with the unsaved 9.
  Action(MenuCommand::Quit)->trigger();
  QCOMPARE(ends, 1);
  QCOMPARE(questions, QStringList());
  QCOMPARE(errors, QStringList());
}

void UnsavedChangesTest::theBoxAsksWithThreeButtons() {
  const std::unique_ptr<QMessageBox> box = quorvel::ui::MakeUnsavedChangesBox(&Main(), "trial.json");
  QCOMPARE(box->text(), QString("Save changes to trial.json?"));
  QCOMPARE(box->windowTitle(), QString("Quorvel"));
  QCOMPARE(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
  QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
  QCOMPARE(quorvel::ui::SaveChangesText("Untitled study"), QString("Save changes to Untitled study?"));

  // The shown box answers with the button pressed; Esc is Cancel.
  const quorvel::ui::UnsavedChangesQuestion ask = quorvel::ui::UnsavedChangesBox(&Main());
  const auto press = [](QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button] {
      auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(shown);
      QCOMPARE(shown->text(), QString("Save changes to first.json?"));
      // Escape stands for the Esc key rather than a button, to check that Esc answers Cancel.
      if (button == QMessageBox::Escape) {
        QTest::keyClick(shown, Qt::Key_Escape);
      } else {
        shown->button(button)->click();
      }
    });
  };
  press(QMessageBox::Save);
  QCOMPARE(ask("first.json"), UnsavedChanges::Save);
  press(QMessageBox::Discard);
  QCOMPARE(ask("first.json"), UnsavedChanges::Discard);
  press(QMessageBox::Cancel);
  QCOMPARE(ask("first.json"), UnsavedChanges::Cancel);
  press(QMessageBox::Escape);
  QCOMPARE(ask("first.json"), UnsavedChanges::Cancel);
}

QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
