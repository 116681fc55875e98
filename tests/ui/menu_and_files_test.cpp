// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window offers around the grid, driven as a user drives it:
// the menus and their keys, the grid copied and exported (the same bytes as
// quorvel-batch prints), the cells' tooltips, observer data and studies
// opened, saved and dropped, and the details that make the windows feel
// finished.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <string>

#include "default_catches.h"
#include "files/study_file.h"
#include "model/fields.h"
#include "model/headless_program.h"
#include "model/memory_fields.h"
#include "model/model.h"
#include "named_control.h"
#include "ui/form_metrics.h"
#include "ui/handler_guard.h"
#include "ui/main_window.h"
#include "ui/result_texts.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

using quorvel::Field;
using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;
using quorvel::ui::MenuCommand;
using quorvel::ui::WindowProgram;

namespace {

// Cells come padded for display, as the "   Effect as % =" heading that init() waits for shows;
// trimming gives the form the clipboard copy holds, so copied lines can be compared cell by cell
// with the grid.
QString Trimmed(const QString& text) { return text.trimmed(); }

// quorvel-batch's output for the arguments, in the locale given.
QByteArray BatchOutput(const QStringList& arguments, const QString& locale) {
  // Runs the batch binary whose path is compiled in as QUORVEL_BATCH_BINARY, with the test's own
  // environment plus LC_ALL, so the "de_DE.UTF-8" rows check the batch program's decimal-comma
  // output against a window built with "," as its separator.
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", locale);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), arguments);
  // A run that takes over 60 s or exits nonzero gives an empty array after a warning with its
  // stderr, so callers that check isEmpty() fail there instead of comparing file bytes with
  // nothing.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning() << "quorvel-batch" << arguments << "failed:" << process.readAllStandardError();
    return {};
  }
  return process.readAllStandardOutput();
}

// A missing or unreadable file reads as an empty array, so a comparison with expected bytes fails
// as a mismatch instead of stopping the test.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open fails the test through QVERIFY; the QFile closes when it leaves scope, so the
// bytes are flushed before the caller opens the path.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The default data as observer records: 62 hauls in shuffled order, with
// columns beside the catch.
QByteArray DefaultRecords() {
  // Each catch becomes one record; the vessel cycles V0 to V4 and the day of the month 1 to 28 by
  // the record's index, so the other columns vary while only the catch column carries the data.
  const std::vector<int> catches = quorvel::test::ShuffledDefaultCatches(7);
  QByteArray csv = "vessel,date,catch,note\n";
  for (std::size_t i = 0; i < catches.size(); ++i)
    csv += "V" + QByteArray::number(int(i % 5)) + ",2026-03-" + QByteArray::number(int(i % 28) + 1) + "," +
           QByteArray::number(catches[i]) + ",\"set, hauled\"\n";
  // The note is quoted and holds a comma, so a reader that split every line on each comma would
  // find five fields and put the catch in the wrong place.
  return csv;
}

}  // namespace

// Each slot drives one WindowProgram that init() builds and cleanup() drops; its file dialog,
// error reporter, quit and power-curve hooks are lambdas that record into the fields below, so no
// real dialog or box waits for a user unless a test puts one in.
class MenuAndFilesTest : public QObject {
  Q_OBJECT

 private:
  // Reset before a new one is made, so only one set of windows is alive at a time.
  std::unique_ptr<WindowProgram> program;
  // Every text the guard reports, in order; most tests end by comparing it with an empty list.
  QStringList errors;
  // Times endProgram was called, which Ctrl+Q should do once.
  int ends = 0;
  // Times the power-curve window was asked for, through Ctrl+G.
  int curvesShown = 0;
  std::optional<ChosenFile> answer;  // what the stubbed file dialog answers
  // Each request the program made of the dialog, so a test can check its caption, purpose and
  // filters, or that a save to a known file asked nothing.
  QList<FileRequest> requests;
  // Scratch folder for every file written here; initTestCase stops the run at once if it could not
  // be made.
  QTemporaryDir dir;

  // Dereferenced without a check, so it needs Start() to have run in init().
  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QString Cell(int column, int row) { return Main().Grid().Cell(column, row); }
  // qobject_cast gives null when the control is not a QLineEdit; callers use the result at once.
  QLineEdit* Box(Field field) { return qobject_cast<QLineEdit*>(Main().Control(field)); }
  QLineEdit* SettingsBox(Field field) { return qobject_cast<QLineEdit*>(program->SettingsForm->Control(field)); }
  QPushButton* Button(const char* name) { return Named<QPushButton>(Main(), name); }
  // Reads the program's field store, not the widget, so it shows what the program took from a box,
  // such as "0.7419" worked out from observer data.
  QString Text(Field field) { return QString::fromStdString(program->fields.Text(field)); }
  QAction* Action(MenuCommand command) { return Main().MenuAction(command); }
  QString Path(const char* name) { return dir.filePath(name); }
  QString Status() { return Named<QLabel>(Main(), "StudyStatusLabel")->text(); }
  // filter is the index of the chosen entry in the request's filter list; for exports 0 is the
  // grid's CSV, 1 the cells' table and 2 everything.
  void Choose(const QString& path, int filter = 0) { answer = ChosenFile{path, filter}; }
  // Activation is asynchronous; waiting for it makes the return to the main window land before the
  // next check, and that return is what relabels the grid after a visit to the settings window.
  void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }
  // Mouse focus, select all and Delete empty the box through its key path, so the new keys meet
  // the same typing filter a user's would; the focus stays in the box, and callers send Tab when
  // they need the box left.
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }
  // Settings window: the trials box typed into, then back to the main window.
  void TypeTrials(const QString& trials) {
    Button("ChangeSettingsButton")->click();
    QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
    ReplaceTyped(SettingsBox(Field::NofTrialsEdit), trials);
    Activate(&Main());
  }
  // Five rows by five columns, heading row and column included, row by row as the clipboard lines
  // run; equal lists before and after show the screen untouched.
  QStringList Grid() {
    QStringList cells;
    for (int row = 0; row <= 4; ++row)
      for (int column = 0; column <= 4; ++column) cells << Cell(column, row);
    return cells;
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init();
  // Dropping the program closes its windows, so nothing of one slot reaches the next.
  void cleanup() { program.reset(); }
  void menuEntriesAndShortcuts();
  void barsLeaveTheClientAreaAsItWas();
  void copyGridAfterARun();
  void exportEqualsBatchOutput_data();
  void exportEqualsBatchOutput();
  void exportListsTheErrorsSinceTheLastRunBegan();
  void tipTexts_data();
  void tipTexts();
  void cellTooltipsAfterARun();
  void busyCursorWhileARunGoesOn();
  void settingsOpenOnTheSelectedTest();
  void returnAndEnterPressAFocusedButton_data();
  void returnAndEnterPressAFocusedButton();
  void longErrorTextWrapsInItsBox();
  void cancelledDialogsChangeNothing();
  void observerDataGiveTheDefaultCountsAndGrid();
  void studySavedAndOpenedAgain();
  void faultyFileShowsOneBoxAndChangesNothing_data();
  void faultyFileShowsOneBoxAndChangesNothing();
  void droppedFilesOpen();
  void studiesPassBetweenBothPrograms();
  void openedStudyLabelsTheGridAsQuorvelBatchDoes_data();
  void openedStudyLabelsTheGridAsQuorvelBatchDoes();
  void figuresUnderLaterHeadingsAreNeitherCopiedNorExported();
};

void MenuAndFilesTest::init() {
  // The recorders are emptied before the new program starts, since init() also runs partway
  // through studiesPassBetweenBothPrograms.
  errors.clear();
  requests.clear();
  answer.reset();
  ends = curvesShown = 0;
  // By default Qt quits when its last visible window closes; tests here close and hide windows
  // freely and need the event loop kept.
  QApplication::setQuitOnLastWindowClosed(false);
  // The old program goes before the new one is built, so two main windows never exist at once.
  program.reset();
  // "." as the decimal separator; exportEqualsBatchOutput builds its own program for ",".
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
  program->guard.report = [this](const QString& text) { errors << text; };
  program->endProgram = [this] { ++ends; };
  program->showPowerCurves = [this] { ++curvesShown; };
  // The stub records the request and hands back the answer Choose set, which stays set for later
  // requests until reset; an empty answer acts as a cancelled dialog.
  program->chooseFile = [this](const FileRequest& request) {
    requests << request;
    return answer;
  };
  // Changes not saved are dropped without a question here; the question has
  // tests of its own.
  program->askAboutUnsavedChanges = [](const QString&) { return quorvel::ui::UnsavedChanges::Discard; };
  // Start shows the windows, but the grid's first heading is filled in later, so QTRY_COMPARE
  // keeps the event loop running until it appears or the default timeout passes.
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  QTRY_COMPARE(Cell(0, 0), QString("   Effect as % ="));
}

void MenuAndFilesTest::menuEntriesAndShortcuts() {
  // One string per entry, "Menu > Entry keys", with & mnemonics removed and separators skipped, so
  // one comparison covers order, text and shortcut together; an entry without a shortcut ends in a
  // blank.
  struct Entry {
    const char* menu;
    const char* text;
    const char* keys;
  };
  const Entry expected[] = {
      {"File", "Open observer data\u2026", "Ctrl+O"}, {"File", "Open study\u2026", ""},
      {"File", "Save study", "Ctrl+S"},              {"File", "Save study as\u2026", ""},
      {"File", "Export results\u2026", ""},          {"File", "Export report\u2026", ""},
      {"File", "Quit", "Ctrl+Q"},
      {"Edit", "Copy grid", "Ctrl+C"},               {"Edit", "Copy grid with intervals", ""},
      {"View", "Power curves\u2026", "Ctrl+G"},      {"Run", "Run from Hauls", "F5"},
      {"Run", "Settings\u2026", "Ctrl+,"},           {"Help", "Notes", ""},
      {"Help", "User guide\u2026", "F1"},            {"Help", "About Quorvel", ""},
  };
  QStringList shown, wanted;
  // Each top-level action's menu() is used without a check, so every action on the bar must carry
  // a menu.
  for (QAction* menuAction : Named<QMenuBar>(Main(), "MenuBar")->actions()) {
    for (QAction* entry : menuAction->menu()->actions()) {
      if (entry->isSeparator()) continue;
      shown << QString(menuAction->text()).remove('&') + " > " + QString(entry->text()).remove('&') + " " +
                   entry->shortcut().toString();
    }
  }
  for (const Entry& entry : expected)
    wanted << QString::fromUtf8(entry.menu) + " > " + QString::fromUtf8(entry.text) + " " + entry.keys;
  QCOMPARE(shown, wanted);

  // The keys reach their entries from the main window.
  Box(Field::CatchEdit1)->setFocus();
  QTest::keyClick(&Main(), Qt::Key_G, Qt::ControlModifier);
  QCOMPARE(curvesShown, 1);
  QTest::keyClick(&Main(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(&Main(), Qt::Key_S, Qt::ControlModifier);  // no file yet: asks where
  // With no answer set, Ctrl+O and Ctrl+S each made one request and both were cancelled.
  QCOMPARE(requests.size(), 2);
  QCOMPARE(requests[0].caption, QString("Open observer data"));
  QCOMPARE(requests[1].purpose, FileRequest::Purpose::Save);
  QTest::keyClick(&Main(), Qt::Key_Q, Qt::ControlModifier);
  QCOMPARE(ends, 1);

  // Help > Notes opens the notes window; the caption is unchanged.
  Action(MenuCommand::Notes)->trigger();
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));
  // The title is compared whole, its run of spaces included.
  QCOMPARE(Main().windowTitle(), QString("Quorvel                                ByCatch reduction trial simulation"));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::barsLeaveTheClientAreaAsItWas() {
  // Scaled turns the design sizes, 625 by 404 for the client area, into pixels at the window's
  // layout scale, so the checks hold at any screen scale.
  const QWidget* client = Named(Main(), "ClientArea");
  const QWidget* menu = Named(Main(), "MenuBar");
  const QWidget* status = Named(Main(), "StatusBar");
  const qreal scale = quorvel::ui::LayoutScale(&Main());
  QCOMPARE(client->size(), QSize(quorvel::ui::Scaled(625, scale), quorvel::ui::Scaled(404, scale)));
  // QRect::bottom() is the last row inside, so bottom() + 1 is the first row below: menu bar,
  // client area and status bar sit edge to edge, and the window's height is exactly their sum.
  QCOMPARE(client->y(), menu->geometry().bottom() + 1);
  QCOMPARE(status->y(), client->geometry().bottom() + 1);
  QCOMPARE(Main().height(), menu->height() + client->height() + status->height());
  // Controls are placed in the client area as before the bars came.
  QCOMPARE(Button("RunTrialButton")->parentWidget(), client);
  QCOMPARE(Button("RunTrialButton")->geometry(), quorvel::ui::ScaledRect(504, 72, 105, 33, scale));
  QCOMPARE(Main().Grid().geometry(), quorvel::ui::ScaledRect(206, 230, 400, 129, scale));
  QCOMPARE(Status(), QString("New study"));
}

void MenuAndFilesTest::copyGridAfterARun() {
  // 40 trials per cell keeps the run short; the copy is compared only with the grid's own cells,
  // so the figures themselves are not checked here.
  TypeTrials("40");
  Button("RunTrialButton")->click();
  Action(MenuCommand::CopyGrid)->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  QVERIFY(copied.endsWith('\n'));
  // chopped(1) drops the final newline before splitting; without it split would give an empty
  // sixth line.
  const QStringList lines = copied.chopped(1).split('\n');
  QCOMPARE(lines.size(), 5);
  QCOMPARE(lines[0], QString("Effect as % =\t- 30%\t- 50%\t- 70%\t- 90%"));
  for (int row = 0; row <= 4; ++row) {
    QStringList expected;
    for (int column = 0; column <= 4; ++column) expected << Trimmed(Cell(column, row));
    QCOMPARE(lines[row].split('\t'), expected);
  }

  // With intervals: low and high after every result column, around the cell.
  Action(MenuCommand::CopyGridWithIntervals)->trigger();
  const QStringList withIntervals = QGuiApplication::clipboard()->text().chopped(1).split('\n');
  QCOMPARE(withIntervals.size(), 5);
  QCOMPARE(withIntervals[0], QString("Effect as % =\t- 30%\tlow\thigh\t- 50%\tlow\thigh\t- 70%\tlow\thigh\t- 90%\tlow\thigh"));
  for (int row = 1; row <= 4; ++row) {
    const QStringList cells = withIntervals[row].split('\t');
    QCOMPARE(cells.size(), 13);
    QCOMPARE(cells[0], Trimmed(Cell(0, row)));
    for (int column = 1; column <= 4; ++column) {
      const double power = cells[3 * column - 2].toDouble(), low = cells[3 * column - 1].toDouble(),
                   high = cells[3 * column].toDouble();
      QCOMPARE(cells[3 * column - 2], Trimmed(Cell(column, row)));
      // low < high is strict, so an interval of zero width fails even when it holds the power.
      QVERIFY2(low <= power && power <= high && low < high, qPrintable(withIntervals[row]));
    }
  }

  // Ctrl+C with the grid focused copies the whole grid, not one cell.
  QGuiApplication::clipboard()->clear();
  Main().Grid().setFocus(Qt::MouseFocusReason);
  QTest::keyClick(&Main().Grid(), Qt::Key_C, Qt::ControlModifier);
  // Equal to the copy from the menu entry, which is the whole grid, not the focused cell.
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::exportEqualsBatchOutput_data() {
  QTest::addColumn<int>("form");  // the dialog's filter: 0 grid, 1 cells, 2 everything
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QStringList>("format");
  QTest::newRow("grid") << 0 << "." << "C" << QStringList{"--format", "csv"};
  QTest::newRow("cells") << 1 << "." << "C" << QStringList{"--format", "csv", "--table", "cells"};
  QTest::newRow("everything") << 2 << "." << "C" << QStringList{"--format", "json"};
  QTest::newRow("grid, decimal comma") << 0 << "," << "de_DE.UTF-8" << QStringList{"--format", "csv"};
  QTest::newRow("everything, decimal comma") << 2 << "," << "de_DE.UTF-8" << QStringList{"--format", "json"};
}

void MenuAndFilesTest::exportEqualsBatchOutput() {
  QFETCH(int, form);
  QFETCH(QString, separator);
  QFETCH(QString, locale);
  QFETCH(QStringList, format);
  // The separator is fixed when the program is built, so the comma rows build a new one and set
  // again the two hooks this test reads.
  if (separator != ".") {
    program.reset();
    program = std::make_unique<WindowProgram>(quorvel::NumberFormat{separator.toStdString()});
    program->guard.report = [this](const QString& text) { errors << text; };
    program->chooseFile = [this](const FileRequest& request) {
      requests << request;
      return answer;
    };
    program->Start();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTRY_COMPARE(Cell(0, 0), QString("   Effect as % ="));
  }
  TypeTrials("100");
  // Tab leaves the box so its value is taken; the batch counts "10,7,2,1,2,1" are the default
  // counts with the second, 5, replaced by the 7 typed.
  ReplaceTyped(Box(Field::CatchEdit2), "7");
  QTest::keyClick(Box(Field::CatchEdit2), Qt::Key_Tab);
  Button("RunTrialButton")->click();
  Choose(Path("export"), form);
  Action(MenuCommand::ExportResults)->trigger();
  // The export dialog offers three filters, one for each form the rows pick.
  QCOMPARE(requests.last().filters.size(), 3);
  // The format arguments are appended to the shared ones; locale changes only LC_ALL for the batch
  // program, which must then print the same bytes the window wrote.
  const QByteArray batch = BatchOutput(QStringList{"--trials", "100", "--counts", "10,7,2,1,2,1"} + format, locale);
  QVERIFY(!batch.isEmpty());
  QCOMPARE(FileBytes(Path("export")), batch);
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::exportListsTheErrorsSinceTheLastRunBegan() {
  // An error before the run is not the run's; the run's own is.
  ReplaceTyped(Box(Field::CatchEdit3), "");
  QTest::keyClick(Box(Field::CatchEdit3), Qt::Key_Tab);
  Button("RunTrialButton")->click();
  QCOMPARE(errors, QStringList(2, "'' is not a valid integer value."));
  Choose(Path("errors.json"), 2);
  Action(MenuCommand::ExportResults)->trigger();
  // The everything export lists only the message from the run, not the one from leaving the box.
  QVERIFY(FileBytes(Path("errors.json")).contains("\"errors\": [\"'' is not a valid integer value.\"]"));
  // A file that cannot be written is reported and not listed among them.
  Choose(Path("no/such/folder/x.json"), 2);
  Action(MenuCommand::ExportResults)->trigger();
  // The folder does not exist, so the write fails and adds a third error naming the path; the next
  // export still lists one error, so an export failure is not counted among the run's errors.
  QCOMPARE(errors.size(), 3);
  QVERIFY(errors.last().contains("no/such/folder/x.json"));
  Choose(Path("errors.json"), 2);
  Action(MenuCommand::ExportResults)->trigger();
  QVERIFY(FileBytes(Path("errors.json")).contains("\"errors\": [\"'' is not a valid integer value.\"]"));
}

void MenuAndFilesTest::tipTexts_data() {
  QTest::addColumn<bool>("shown");
  QTest::addColumn<int>("successes");
  QTest::addColumn<int>("trials");
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("tip");
  // 85 of 500 is 0.17, shown as 17.0 with one decimal and the separator of the row; the interval
  // figures are given as they stand.
  QTest::newRow("85 of 500") << true << 85 << 500 << "." << "17.0 %: 85 of 500 trials met the criterion; 95 % interval 14.0 to 20.5 %";
  QTest::newRow("decimal comma") << true << 85 << 500 << "," << "17,0 %: 85 of 500 trials met the criterion; 95 % interval 14,0 to 20,5 %";
  // At the edges the interval is not centred on the value: none met gives an upper bound above
  // 0.0, and all met a lower bound below 100.0.
  QTest::newRow("none met it") << true << 0 << 500 << "." << "0.0 %: 0 of 500 trials met the criterion; 95 % interval 0.0 to 0.8 %";
  QTest::newRow("all met it") << true << 500 << 500 << "." << "100.0 %: 500 of 500 trials met the criterion; 95 % interval 99.2 to 100.0 %";
  QTest::newRow("no trial ran") << true << 0 << 0 << "." << "No trial ran for this cell.";
  // A cell not shown has no tip at all, not the "No trial ran" sentence.
  QTest::newRow("placeholder") << false << 0 << 0 << "." << "";
}

void MenuAndFilesTest::tipTexts() {
  QFETCH(bool, shown);
  QFETCH(int, successes);
  QFETCH(int, trials);
  QFETCH(QString, separator);
  QFETCH(QString, tip);
  // The outcome is filled in by hand, so the tip text is tested with no run behind it.
  quorvel::CellOutcome outcome;
  outcome.shown = shown;
  outcome.successes = successes;
  outcome.trials = trials;
  QCOMPARE(QString::fromStdString(quorvel::ui::CellTipText(outcome, quorvel::NumberFormat{separator.toStdString()})), tip);
}

void MenuAndFilesTest::cellTooltipsAfterARun() {
  TypeTrials("50");
  // The zero-delay timer fires only once the run processes events, so the break comes after the
  // first cell; the cell beside it then still holds the placeholder.
  QTimer::singleShot(0, Button("BreakBtn"), &QPushButton::click);  // the first cell only
  Button("RunTrialButton")->click();
  const quorvel::CellOutcome& first = program->model.cellOutcomes[1][1];
  // The expected tip is built from the cell's shown text, the outcome's successes and the interval
  // part taken back from the tip itself, so this checks the sentence around the figures and leaves
  // the interval's numbers to tipTexts.
  const QString tip = Main().Grid().CellTip(1, 1);
  QCOMPARE(tip, QString("%1 %: %2 of 50 trials met the criterion; 95 % interval %3")
                    .arg(Trimmed(Cell(1, 1)))
                    .arg(first.successes)
                    .arg(tip.section("interval ", 1)));
  QVERIFY(tip.endsWith(" %"));
  QCOMPARE(Main().Grid().CellTip(2, 1), QString());  // still the placeholder
  QCOMPARE(Main().Grid().CellTip(1, 0), QString());  // a heading

  // Resting the pointer on the cell shows the tip.
  QWidget* viewport = Main().Grid().viewport();
  // visualRect is in viewport coordinates, which the ToolTip help event wants, with the global
  // point mapped from them; index(1, 1) is row 1, column 1, the cell that ran.
  const QPoint centre = Main().Grid().visualRect(Main().Grid().model()->index(1, 1)).center();
  QHelpEvent help(QEvent::ToolTip, centre, viewport->mapToGlobal(centre));
  QApplication::sendEvent(viewport, &help);
  // The tooltip appears through the event loop, so QTRY_VERIFY polls for it; hideText keeps it
  // from lingering into the next slot.
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), tip);
  QToolTip::hideText();
}

void MenuAndFilesTest::busyCursorWhileARunGoesOn() {
  TypeTrials("10");
  int shape = -1;
  // The timer fires while the run processes events and records the override cursor's shape then;
  // shape stays -1 if no override cursor was set.
  QTimer::singleShot(0, &Main(), [&shape] {
    if (const QCursor* cursor = QApplication::overrideCursor()) shape = cursor->shape();
  });
  Button("RunTrialButton")->click();
  QCOMPARE(shape, int(Qt::BusyCursor));
  // After click() returns the override cursor is gone, so the run pops every cursor it pushed.
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  // An error ends the run and the cursor with it.
  ReplaceTyped(Box(Field::CatchEdit3), "x");
  // The run from the mean ends on an error from the bad box, and the cursor must be gone after
  // that path too.
  Button("CalcFromMeanButton")->click();
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void MenuAndFilesTest::settingsOpenOnTheSelectedTest() {
  auto* settings = program->SettingsForm.get();
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(settings));
  // The settings window opens with the focus on the selected test's item; the default program
  // selects item 1.
  QCOMPARE(QApplication::focusWidget(), Named(*settings, "TestItem1"));
  // Space on the selected item leaves the test as it is.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(settings->TestIndex(), 1);
  // The group is one tab stop, at its selected item.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), settings->Control(Field::CriterionEdit));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), Named(*settings, "TestItem1"));

  // With item 0 selected the window reopens on TestItem0, so the focus follows the selection each
  // time it opens.
  settings->SetTestIndex(0);
  settings->hide();
  Activate(&Main());
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(settings));
  QCOMPARE(QApplication::focusWidget(), Named(*settings, "TestItem0"));
}

void MenuAndFilesTest::returnAndEnterPressAFocusedButton_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Return") << int(Qt::Key_Return);
  QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void MenuAndFilesTest::returnAndEnterPressAFocusedButton() {
  QFETCH(int, key);
  // The keypad's Enter arrives with KeypadModifier, as a real keypad press does; Return carries
  // none.
  const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
  Button("InfoBtn")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Button("InfoBtn"), Qt::Key(key), modifiers);
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));

  // Closing the notes window must hand activation back to the main window before the next button
  // is focused there.
  program->AboutForm->close();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  Named(Main(), "AboutBtn")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Named(Main(), "AboutBtn"), Qt::Key(key), modifiers);
  QVERIFY(Named(Main(), "AboutPanel")->isVisible());

  // In the settings window too, and a box keeps Return to itself.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  // Return or Enter in a settings box leaves the window open; only on the focused close button
  // does it close it.
  QTest::keyClick(SettingsBox(Field::EffectEdit1), Qt::Key(key), modifiers);
  QVERIFY(program->SettingsForm->isVisible());
  auto* close = Named<QPushButton>(*program->SettingsForm, "SettingsCloseBtn");
  close->setFocus(Qt::TabFocusReason);
  QTest::keyClick(close, Qt::Key(key), modifiers);
  QVERIFY(!program->SettingsForm->isVisible());
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::longErrorTextWrapsInItsBox() {
  // A short message comes back unchanged; for a long one only U+200B zero-width spaces are added,
  // so removing them gives the message back.
  QCOMPARE(quorvel::ui::BreakableText("'' is not a valid integer value."), QString("'' is not a valid integer value."));
  // Three hundred nines make one word with no place to break; the zero-width spaces are what let
  // the label wrap it.
  const QString message = "'" + QString(300, '9') + "' is not a valid integer value.";
  QCOMPARE(QString(quorvel::ui::BreakableText(message)).remove(QChar(0x200B)), message);

  bool fits = false;
  QString shown;
  // ShowErrorBox blocks in a modal loop, so the checks run from a zero-delay timer inside that
  // loop; clicking Ok ends it, and if no box is active the timer returns and fits stays false.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    shown = label->text();
    // The bounding rectangle is measured at the label's width with a height of 100000, so height
    // never limits the wrap and the result is the room the wrapped text really needs.
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, shown);
    fits = label->wordWrap() && wrapped.width() <= label->width() && wrapped.height() <= label->height() &&
           label->geometry().right() < box->width();
    box->button(QMessageBox::Ok)->click();
  });
  quorvel::ui::ShowErrorBox(message);
  QCOMPARE(shown.remove(QChar(0x200B)), message);
  QVERIFY(fits);
}

void MenuAndFilesTest::cancelledDialogsChangeNothing() {
  // A real dialog, cancelled: the main window taking the focus back from it
  // is no return from the settings or notes window.
  program->chooseFile = [](const FileRequest& request) -> std::optional<ChosenFile> {
    // A real non-native dialog, rejected by a zero-delay timer once exec() runs, takes the focus
    // from the main window and gives it back, as a user's cancel would.
    QFileDialog dialog(QApplication::activeWindow(), request.caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
    return std::nullopt;
  };
  const QStringList files = QDir(dir.path()).entryList(QDir::Files);
  ReplaceTyped(Box(Field::MeanEntryBox), "9");
  // Written straight into the field store, so it is read but heads no column until a return from
  // the settings window.
  program->fields.SetText(Field::EffectEdit1, "25");  // read, not yet a heading
  const quorvel::files::Study before = quorvel::files::CaptureStudy(program->fields);
  for (MenuCommand command : {MenuCommand::OpenObserverData, MenuCommand::OpenStudy, MenuCommand::SaveStudy,
                              MenuCommand::SaveStudyAs, MenuCommand::ExportResults, MenuCommand::About}) {
    // About opens a modal box; the timer rejects it from inside its loop so trigger() returns.
    if (command == MenuCommand::About) {
      QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
      });
    }
    Action(command)->trigger();
    Activate(&Main());
    // After each command the mean box keeps 9 and column 1 still reads 30, so neither the focus
    // coming back nor a cancelled dialog counted as a return from the settings or notes window.
    QCOMPARE(Text(Field::MeanEntryBox), QString("9"));
    QCOMPARE(Cell(1, 0), QString("        - 30%  "));
  }
  QVERIFY(quorvel::files::CaptureStudy(program->fields) == before);
  QCOMPARE(program->StudyFile(), QString());
  // No file was written to the scratch folder, and no study file is set.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
  QCOMPARE(errors, QStringList());

  // The settings window still counts.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  Activate(&Main());
  // After a real visit the heading takes the 25 written earlier.
  QCOMPARE(Cell(1, 0), QString("        - 25%  "));
}

void MenuAndFilesTest::observerDataGiveTheDefaultCountsAndGrid() {
  WriteFile(Path("records.csv"), DefaultRecords());
  // Typed values in the count, All Hauls and mean boxes, all to be replaced by the data.
  ReplaceTyped(Box(Field::CatchEdit1), "3");
  ReplaceTyped(Box(Field::AllHaulsEdit), "9");
  ReplaceTyped(Box(Field::MeanEntryBox), "9");
  Choose(Path("records.csv"));
  QTest::keyClick(&Main(), Qt::Key_O, Qt::ControlModifier);
  // Catches of 1 to 6 animals in 10, 5, 2, 1, 2 and 1 hauls; the total caught is 1·10 + 2·5 + 3·2
  // + 4·1 + 5·2 + 6·1 = 46, and 46 over 62 hauls is 0.741935, shown as 0.7419.
  const char* counts[] = {"10", "5", "2", "1", "2", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  for (int k = 1; k <= 15; ++k) QCOMPARE(Text(quorvel::CatchEdit(k)), QString(counts[k - 1]));
  QCOMPARE(Text(Field::AllHaulsEdit), QString("62"));
  QCOMPARE(Text(Field::TotalCaughtLabel), QString("Total caught = 46  "));
  QCOMPARE(Text(Field::MeanEntryBox), QString("0.7419"));  // the data's, as on leaving a box
  QCOMPARE(Status(), QString("New study"));                 // the defaults again

  // The grid of a fresh start with the default data.
  quorvel::HeadlessProgram headless;
  // The headless program sets up its grid, takes 60 trials, sets up again and runs once; the
  // window does the same through its settings window and run button, and all 25 cells must match.
  auto& [memory, reference] = headless;
  reference.SetUpGrid();
  memory.SetText(Field::NofTrialsEdit, "60");
  reference.SetUpGrid();
  reference.RunTrialButtonClick();
  TypeTrials("60");
  Button("RunTrialButton")->click();
  for (int row = 0; row <= 4; ++row)
    for (int column = 0; column <= 4; ++column)
      QCOMPARE(Cell(column, row), QString::fromStdString(memory.Cell(column, row)));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::studySavedAndOpenedAgain() {
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  // Test 0 is the one whose label below reads "SE of difference between means < 50% of expected
  // reduction."
  program->SettingsForm->SetTestIndex(0);
  ReplaceTyped(SettingsBox(Field::EffectEdit1), "25");
  ReplaceTyped(SettingsBox(Field::NofTrialsEdit), "80");
  Activate(&Main());
  ReplaceTyped(Box(Field::CatchEdit9), "4");
  QTest::keyClick(Box(Field::CatchEdit9), Qt::Key_Tab);
  QCOMPARE(Status(), QString("New study, not saved"));
  // Captured before the save, so the file read back must equal the boxes as they were when Ctrl+S
  // asked for a path.
  const quorvel::files::Study saved = quorvel::files::CaptureStudy(program->fields);

  Choose(Path("trial.json"));
  QTest::keyClick(&Main(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(program->StudyFile(), Path("trial.json"));
  QCOMPARE(Status(), QString("Study trial.json"));
  const auto reread = quorvel::files::ReadStudy(Path("trial.json"));
  // ReadStudy returns a variant that holds a Study when the file reads.
  QVERIFY(std::holds_alternative<quorvel::files::Study>(reread));
  QVERIFY(std::get<quorvel::files::Study>(reread) == saved);

  Named<QPushButton>(*program->SettingsForm, "RestoreBtn")->click();
  // Restoring the defaults in the settings window marks the study changed but keeps its file.
  QCOMPARE(Status(), QString("Study trial.json, changes not saved"));
  answer.reset();  // Save now writes to the study's file without asking
  Choose(Path("other.json"));
  Action(MenuCommand::OpenStudy)->trigger();
  QCOMPARE(errors.size(), 1);  // other.json does not exist
  errors.clear();
  Choose(Path("trial.json"));
  Action(MenuCommand::OpenStudy)->trigger();
  // The reopened study restores every box, the test index, the trials in the model and the labels
  // built from them.
  QVERIFY(quorvel::files::CaptureStudy(program->fields) == saved);
  QCOMPARE(program->SettingsForm->TestIndex(), 0);
  QCOMPARE(program->model.settings.TrialsPerCell, 80);
  QCOMPARE(Text(Field::TrialsPerCellLabel), QString("Trials run for each cell = 80   "));
  QCOMPARE(Text(Field::TestTypeLabel), QString("SE of difference between means < 50% of expected reduction."));
  QCOMPARE(Status(), QString("Study trial.json"));
  // Opening never runs.
  QCOMPARE(Cell(1, 1), QString());

  // Typing in a settings box marks the study changed at once, without leaving the box.
  ReplaceTyped(SettingsBox(Field::HaulsEdit1), "64");
  QCOMPARE(Status(), QString("Study trial.json, changes not saved"));
  const int asked = requests.size();
  Action(MenuCommand::SaveStudy)->trigger();
  // An unchanged request count shows the save asked nothing and wrote to the study's own file.
  QCOMPARE(requests.size(), asked);
  QCOMPARE(Status(), QString("Study trial.json"));
  QVERIFY(FileBytes(Path("trial.json")).contains("\"HaulsEdit1\": \"64\""));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::faultyFileShowsOneBoxAndChangesNothing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("study");
  QTest::addColumn<QString>("message");
  QTest::newRow("catch not a number") << "bad.csv" << QByteArray("id,catch\n1,0\n2,x\n3,1\n") << false
                                      << ":3: the catch \"x\" is not a whole number.";
  QTest::newRow("no catch column") << "none.csv" << QByteArray("id;haul\n1;0\n") << false
                                   << ":1: no column is named catch.";
  QTest::newRow("catch above 15") << "many.csv" << QByteArray("catch\n3\n16\n") << false
                                  << ":3: the catch \"16\" is above 15; the program counts up to 15 animals per haul.";
  // Study messages name the path, then the field with the box's description, in place of a line.
  QTest::newRow("study lacks a box") << "short.json" << QByteArray("{\"quorvel_study\": 1, \"boxes\": {}, \"test\": \"se\"}")
                                     << true << ": boxes.CatchEdit1 (the count box for 1 animal): missing.";
  QTest::newRow("study not JSON") << "broken.json" << QByteArray("{\"quorvel_study\": 1,") << true << ": not valid JSON";
  // An empty name writes no file, so the test opens missing.json, which does not exist.
  QTest::newRow("no such file") << "" << QByteArray() << true << ": cannot be read";
}

void MenuAndFilesTest::faultyFileShowsOneBoxAndChangesNothing() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(bool, study);
  QFETCH(QString, message);
  // Box values are typed first so the check below catches a faulty file that overwrote some boxes
  // before failing.
  const QString path = Path(name.isEmpty() ? "missing.json" : qPrintable(name));
  if (!name.isEmpty()) WriteFile(path, bytes);
  ReplaceTyped(Box(Field::CatchEdit2), "8");
  ReplaceTyped(Box(Field::MeanEntryBox), "9");
  const quorvel::files::Study before = quorvel::files::CaptureStudy(program->fields);
  const QStringList grid = Grid();
  Choose(path);
  Action(study ? MenuCommand::OpenStudy : MenuCommand::OpenObserverData)->trigger();
  // One error box per faulty file, and the boxes, grid and study file stay as they were.
  QCOMPARE(errors.size(), 1);
  QVERIFY2(errors[0].startsWith(path + message), qPrintable(errors[0]));
  QVERIFY(quorvel::files::CaptureStudy(program->fields) == before);
  QCOMPARE(Grid(), grid);
  QCOMPARE(program->StudyFile(), QString());
}

void MenuAndFilesTest::droppedFilesOpen() {
  WriteFile(Path("dropped.csv"), "catch\n3\n0\n");
  // The study holds the boxes as they are now, the default counts included, with 70 trials.
  quorvel::files::Study study = quorvel::files::CaptureStudy(program->fields);
  study.boxes[Field::NofTrialsEdit] = "70";
  // WriteStudy's result is checked with !, so an empty or false result is its success.
  QVERIFY(!quorvel::files::WriteStudy(Path("dropped.json"), study));

  // A file URL plus the path as text; the drag-enter must be accepted for the drop to be sent, and
  // both events go synchronously through sendEvent.
  const auto drop = [](QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
  };
  drop(Box(Field::CatchEdit5), Path("dropped.csv"));  // a box under the pointer takes no text
  // The records hold catches 3 and 0: count box 3 goes to 1, box 5 to 0 and All Hauls to 2.
  QCOMPARE(Text(Field::CatchEdit3), QString("1"));
  QCOMPARE(Text(Field::CatchEdit5), QString("0"));
  QCOMPARE(Text(Field::AllHaulsEdit), QString("2"));
  drop(&Main().Grid(), Path("dropped.json"));
  QCOMPARE(Text(Field::NofTrialsEdit), QString("70"));
  // Count box 1 is back at 10, the default the study held, so the dropped study replaced the
  // counts the CSV set.
  QCOMPARE(Text(Field::CatchEdit1), QString("10"));
  QCOMPARE(program->StudyFile(), Path("dropped.json"));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::studiesPassBetweenBothPrograms() {
  // Saved by quorvel-batch after its run, opened in the window: the same
  // boxes and test, and after a return from the settings window (which
  // labels the grid) a run gives the grid quorvel-batch printed.
  const QString fromBatch = Path("from-batch.json");
  // Counts 4,3,2,1 fill boxes 1 to 4, so box 4 reads 1; criterion 40 appears in CriterionEdit.
  const QStringList steps{"--counts", "4,3,2,1", "--all-hauls", "30", "--effects", "20,40,60,80",
                          "--trials", "90", "--test", "se", "--criterion", "40"};
  const QByteArray batchGrid = BatchOutput(steps + QStringList{"--save-study", fromBatch, "--format", "csv"}, "C");
  QVERIFY(!batchGrid.isEmpty());
  Choose(fromBatch);
  Action(MenuCommand::OpenStudy)->trigger();
  const auto read = quorvel::files::ReadStudy(fromBatch);
  QVERIFY(std::holds_alternative<quorvel::files::Study>(read));
  QVERIFY(quorvel::files::CaptureStudy(program->fields) == std::get<quorvel::files::Study>(read));
  QCOMPARE(Text(Field::CatchEdit4), QString("1"));
  QCOMPARE(Text(Field::CriterionEdit), QString("40"));
  QCOMPARE(program->SettingsForm->TestIndex(), quorvel::TestItem(quorvel::TestKind::StandardError));
  // The visit to the settings window labels the grid; the run after it must give the batch
  // program's grid byte for byte.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  Activate(&Main());
  Button("RunTrialButton")->click();
  Choose(Path("window-grid.csv"), 0);
  Action(MenuCommand::ExportResults)->trigger();
  QCOMPARE(FileBytes(Path("window-grid.csv")), batchGrid);

  // Saved by the window, opened by quorvel-batch: the grid the window showed
  // after as many runs from a fresh start.
  init();
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  ReplaceTyped(SettingsBox(Field::HaulsEdit2), "100");
  ReplaceTyped(SettingsBox(Field::NofTrialsEdit), "60");
  Activate(&Main());
  ReplaceTyped(Box(Field::CatchEdit1), "12");
  QTest::keyClick(Box(Field::CatchEdit1), Qt::Key_Tab);
  // Two runs here against --runs 2 for the batch program: the grid after as many runs from a fresh
  // start must match.
  Button("RunTrialButton")->click();
  Button("RunTrialButton")->click();
  Choose(Path("from-window.json"));
  Action(MenuCommand::SaveStudyAs)->trigger();
  Choose(Path("window-grid.csv"), 0);
  Action(MenuCommand::ExportResults)->trigger();
  QCOMPARE(BatchOutput({"--study", Path("from-window.json"), "--runs", "2", "--format", "csv"}, "C"),
           FileBytes(Path("window-grid.csv")));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::openedStudyLabelsTheGridAsQuorvelBatchDoes_data() {
  QTest::addColumn<int>("form");  // the dialog's filter: 0 grid, 2 everything
  QTest::addColumn<QStringList>("format");
  QTest::newRow("grid") << 0 << QStringList{"--format", "csv"};
  QTest::newRow("everything") << 2 << QStringList{"--format", "json"};
}

void MenuAndFilesTest::openedStudyLabelsTheGridAsQuorvelBatchDoes() {
  // Opening a study is typing its settings, closing the settings window and
  // typing its data: the grid is labelled with the study's settings, with no
  // visit to the settings window, and a run gives what quorvel-batch gives.
  QFETCH(int, form);
  QFETCH(QStringList, format);
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  // Settings typed before the study opens, so the headings show they came from the study and not
  // from what was on screen.
  ReplaceTyped(SettingsBox(Field::EffectEdit1), "10");
  ReplaceTyped(SettingsBox(Field::HaulsEdit3), "250");
  Activate(&Main());
  QCOMPARE(Cell(1, 0), QString("        - 10%  "));

  const QString study = Path("labelled.json");
  QVERIFY(!BatchOutput({"--effects", "20,45,60,85", "--hauls", "50,100,201,400", "--trials", "30", "--test", "se",
                        "--counts", "4,3,2,1", "--all-hauls", "30", "--save-study", study},
                       "C")
               .isEmpty());
  Choose(study);
  Action(MenuCommand::OpenStudy)->trigger();
  // The open dialog offers both a study filter and all files.
  QVERIFY(requests.last().filters.contains("All files (*)"));
  QVERIFY(requests.last().filters.contains("Quorvel studies (*.json)"));
  // Four effect headings and the row headings of the first and third hauls boxes: 50 and the odd
  // size 201.
  const QStringList headings{Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 0), Cell(0, 1), Cell(0, 3)};
  QCOMPARE(headings, (QStringList{"        - 20%  ", "        - 45%  ", "        - 60%  ", "        - 85%  ",
                                  "   50 hauls", "   201 hauls"}));

  Button("RunTrialButton")->click();
  QCOMPARE(Cell(0, 3), QString(" 202 hauls"));  // the odd size, raised by the run
  Choose(Path("opened-and-run"), form);
  Action(MenuCommand::ExportResults)->trigger();
  // The export after the run must match the batch program's output for the same study in the form
  // chosen.
  QCOMPARE(FileBytes(Path("opened-and-run")), BatchOutput(QStringList{"--study", study} + format, "C"));

  // The box's odd size heads its row again after a return from the notes
  // window: the figures are still those that size gives, and they copy.
  Named<QPushButton>(Main(), "InfoBtn")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));
  Activate(&Main());
  // Back from the notes window the heading shows 201 again while the figures stay the run's, and
  // the copy carries the trimmed heading.
  QCOMPARE(Cell(0, 3), QString("   201 hauls"));
  Action(MenuCommand::CopyGrid)->trigger();
  QVERIFY(QGuiApplication::clipboard()->text().contains("\n201 hauls\t"));
  QCOMPARE(errors, QStringList());
}

void MenuAndFilesTest::figuresUnderLaterHeadingsAreNeitherCopiedNorExported() {
  // The one message both copying and the two refused export forms must report.
  const QString refusal = "The grid shows figures from earlier settings. Run again to copy or export them.";
  TypeTrials("20");
  Button("RunTrialButton")->click();
  // The reduction of column 2 changed after the run: its heading follows on
  // the return to the main window, its figures are the run's.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  ReplaceTyped(SettingsBox(Field::EffectEdit2), "55");
  Activate(&Main());
  QCOMPARE(Cell(2, 0), QString("        - 55%  "));
  const QStringList shown = Grid();

  // A known clipboard text, so finding it unchanged proves nothing was copied.
  QGuiApplication::clipboard()->setText("kept");
  for (const MenuCommand copy : {MenuCommand::CopyGrid, MenuCommand::CopyGridWithIntervals}) {
    Action(copy)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(errors, QStringList{refusal});
    errors.clear();
  }
  for (const int form : {0, 2}) {  // the grid's CSV and everything
    Choose(Path("refused"), form);
    Action(MenuCommand::ExportResults)->trigger();
    // No file is created for a refused export.
    QVERIFY(!QFile::exists(Path("refused")));
    QCOMPARE(errors, QStringList{refusal});
    errors.clear();
  }
  // The cells' table names what each cell ran with, and goes.
  Choose(Path("cells.csv"), 1);
  Action(MenuCommand::ExportResults)->trigger();
  // The cells' table names what each cell ran with, so it is not refused; the checked row holds
  // 50, the effect the run used, where the heading now says 55.
  QVERIFY(FileBytes(Path("cells.csv")).contains("\n1,2,60,50,20,"));
  QCOMPARE(errors, QStringList());
  QCOMPARE(Grid(), shown);  // the screen stays as it is

  // The box typed back: the headings name the figures again.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  // Typing the run's 50 back makes the heading match the figures, and copying works again without
  // a run.
  ReplaceTyped(SettingsBox(Field::EffectEdit2), "50");
  Activate(&Main());
  Action(MenuCommand::CopyGrid)->trigger();
  QVERIFY(QGuiApplication::clipboard()->text().startsWith("Effect as % =\t- 30%\t- 50%\t"));
  QCOMPARE(errors, QStringList());

  // Changed again, then run again: all goes, under the new heading.
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  ReplaceTyped(SettingsBox(Field::EffectEdit2), "55");
  Activate(&Main());
  // A run under 55 makes the figures the heading's, so copying and both refused export forms go
  // through again.
  Button("RunTrialButton")->click();
  Action(MenuCommand::CopyGrid)->trigger();
  QVERIFY(QGuiApplication::clipboard()->text().startsWith("Effect as % =\t- 30%\t- 55%\t"));
  Choose(Path("grid.csv"), 0);
  Action(MenuCommand::ExportResults)->trigger();
  // The grid's CSV header lists the four effects, 55 among them.
  QVERIFY(FileBytes(Path("grid.csv")).startsWith("hauls,30,55,70,90\n"));
  Choose(Path("everything.json"), 2);
  Action(MenuCommand::ExportResults)->trigger();
  QVERIFY(FileBytes(Path("everything.json")).contains("\"effect\": 55"));
  QCOMPARE(errors, QStringList());
}

// QTEST_MAIN makes the QApplication and runs each private slot in order, with init() before and
// cleanup() after each one.
QTEST_MAIN(MenuAndFilesTest)
#include "menu_and_files_test.moc"
