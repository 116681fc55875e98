// SPDX-License-Identifier: GPL-3.0-or-later
// What the status bar says (a run's cell, what a file action just did, a
// menu entry's tip) and the keys that press the main window's buttons: F5
// and Ctrl+, do exactly what a click on Run from Hauls and Settings does.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "model/fields.h"
#include "named_control.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

using quorvel::Field;
using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;
using quorvel::ui::MenuCommand;
using quorvel::ui::WindowProgram;

Q_DECLARE_METATYPE(MenuCommand)

namespace {

const QRegularExpression Percentage("^ *\\d+\\.\\d$");

QStringList RunningCells(int from, int to) {
  QStringList texts;
  for (int cell = from; cell <= to; ++cell) texts << QString("Running: cell %1 of 16").arg(cell);
  return texts;
}

// What a user sees after pressing a button, by key or by click.
struct Outcome {
  QStringList errors;
  QStringList cells;
  QString totalCaught;
  QString focus;
  bool settingsShown = false;
  bool operator==(const Outcome&) const = default;
};

}  // namespace

class StatusAndKeysTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowProgram> program;
  QStringList errors;
  QStringList messages;  // every line the status bar showed, in order
  std::optional<ChosenFile> answer;
  QTemporaryDir dir;

  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QStatusBar* Bar() { return Named<QStatusBar>(Main(), "StatusBar"); }
  QLineEdit* Box(Field field) { return qobject_cast<QLineEdit*>(Main().Control(field)); }
  QPushButton* Button(const char* name) { return Named<QPushButton>(Main(), name); }
  QAction* Action(MenuCommand command) { return Main().MenuAction(command); }
  QString Text(Field field) { return QString::fromStdString(program->fields.Text(field)); }
  QStringList Cells() {
    QStringList cells;
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column) cells << Main().Grid().Cell(column, row);
    return cells;
  }
  int Percentages() { return Cells().filter(Percentage).size(); }
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }
  QString WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", name);
    return file.fileName();
  }
  void Start();
  Outcome OutcomeAfter(const QString& typed, const std::function<void()>& press);

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init() { Start(); }
  void cleanup() { program.reset(); }
  void runShowsTheCellItComputes();
  void breakAndErrorsClearTheRunningLine();
  void fileActionsSayWhatTheyDid_data();
  void fileActionsSayWhatTheyDid();
  void failedFileActionsSayNothing();
  void everyMenuEntryHasAStatusTip();
  void keysPressTheirButtonsAsAClick_data();
  void keysPressTheirButtonsAsAClick();
  void heldF5RunsOnce();
};

void StatusAndKeysTest::Start() {
  errors.clear();
  messages.clear();
  answer.reset();
  QApplication::setQuitOnLastWindowClosed(false);
  program.reset();
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
  program->guard.report = [this](const QString& text) { errors << text; };
  program->endProgram = [] {};
  program->chooseFile = [this](const FileRequest&) { return answer; };
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  QTRY_COMPARE(Main().Grid().Cell(0, 0), QString("   Effect as % ="));
  connect(Bar(), &QStatusBar::messageChanged, this, [this](const QString& text) { messages << text; });
}

void StatusAndKeysTest::runShowsTheCellItComputes() {
  program->fields.SetText(Field::NofTrialsEdit, "10");
  QStringList shownWithCells;  // the figures the grid shows as the line changes
  const QObject whileThisTestRuns;
  connect(Bar(), &QStatusBar::messageChanged, &whileThisTestRuns, [this, &shownWithCells] {
    shownWithCells << QString::number(Percentages());
  });
  Button("RunTrialButton")->click();
  QCOMPARE(Percentages(), 16);
  QCOMPARE(messages, RunningCells(1, 16) << QString());
  // Cell 7 is announced once six cells show their figures.
  QCOMPARE(shownWithCells, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                                   "12", "13", "14", "15", "16"}));
  // The study's line stays beside it all the time.
  QVERIFY(Named<QLabel>(Main(), "StudyStatusLabel")->isVisible());

  // A run from Mean & Var speaks the same way, from the first cell again.
  messages.clear();
  Button("CalcFromMeanButton")->click();
  QCOMPARE(messages, RunningCells(1, 16) << QString());
  QCOMPARE(errors, QStringList());
}

void StatusAndKeysTest::breakAndErrorsClearTheRunningLine() {
  program->fields.SetText(Field::NofTrialsEdit, "10");
  QTimer::singleShot(0, Button("BreakBtn"), &QPushButton::click);  // in the first cell's event pass
  Button("RunTrialButton")->click();
  QCOMPARE(Percentages(), 1);
  QCOMPARE(messages, (QStringList{"Running: cell 1 of 16", "Running: cell 2 of 16", ""}));
  QCOMPARE(Bar()->currentMessage(), QString());

  // A run that an error stops before its first cell leaves no line either.
  messages.clear();
  program->fields.SetText(quorvel::CatchEdit(2), "1 2");
  Button("RunTrialButton")->click();
  QVERIFY(!errors.isEmpty());
  QCOMPARE(Bar()->currentMessage(), QString());
  QCOMPARE(messages.value(0), QString("Running: cell 1 of 16"));
  QCOMPARE(messages.last(), QString());
}

void StatusAndKeysTest::fileActionsSayWhatTheyDid_data() {
  QTest::addColumn<MenuCommand>("command");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("filter");
  QTest::addColumn<QString>("said");
  QTest::addColumn<QStringList>("modelErrors");
  QTest::newRow("observer data") << MenuCommand::OpenObserverData << "records.csv" << 0
                                 << "Read 4 hauls from records.csv" << QStringList();
  // One haul has no variance: the model says so, and the file was read all the same.
  QTest::newRow("one haul") << MenuCommand::OpenObserverData << "one.csv" << 0 << "Read 1 haul from one.csv"
                            << QStringList{"Invalid floating point operation."};
  QTest::newRow("save as") << MenuCommand::SaveStudyAs << "trial.json" << 0 << "Saved study trial.json" << QStringList();
  QTest::newRow("open study") << MenuCommand::OpenStudy << "kept.json" << 0 << "Opened study kept.json" << QStringList();
  QTest::newRow("export cells") << MenuCommand::ExportResults << "cells.csv" << 1 << "Exported cells.csv" << QStringList();
}

void StatusAndKeysTest::fileActionsSayWhatTheyDid() {
  QFETCH(MenuCommand, command);
  QFETCH(QString, file);
  QFETCH(int, filter);
  QFETCH(QString, said);
  QFETCH(QStringList, modelErrors);
  program->doneMessageMilliseconds = 300;
  WriteFile("records.csv", "vessel,catch\nA,1\nA,0\nB,2\nB,0\n");
  WriteFile("one.csv", "catch\n3\n");
  if (command == MenuCommand::OpenStudy) {
    answer = ChosenFile{dir.filePath(file), 0};
    Action(MenuCommand::SaveStudyAs)->trigger();
    QTRY_COMPARE(Bar()->currentMessage(), QString());
  }
  answer = ChosenFile{dir.filePath(file), filter};
  Action(command)->trigger();
  QCOMPARE(errors, modelErrors);
  QCOMPARE(Bar()->currentMessage(), said);
  // Beside the study's own line, which goes on saying what it says.
  QVERIFY(Named<QLabel>(Main(), "StudyStatusLabel")->isVisible());
  QVERIFY(!Named<QLabel>(Main(), "StudyStatusLabel")->text().isEmpty());
  // For a few seconds only.
  QTRY_COMPARE_WITH_TIMEOUT(Bar()->currentMessage(), QString(), 3000);
}

void StatusAndKeysTest::failedFileActionsSayNothing() {
  // An observer file with a fault, a study that cannot be written and an
  // export to a folder that is not there: each an error box and no line.
  const struct {
    MenuCommand command;
    QString path;
    int filter;
  } failures[] = {
      {MenuCommand::OpenObserverData, WriteFile("bad.csv", "catch\n16\n"), 0},
      {MenuCommand::SaveStudyAs, dir.filePath("none/trial.json"), 0},
      {MenuCommand::OpenStudy, WriteFile("bad.json", "{"), 0},
      {MenuCommand::ExportResults, dir.filePath("none/cells.csv"), 1},
  };
  for (const auto& failure : failures) {
    errors.clear();
    answer = ChosenFile{failure.path, failure.filter};
    Action(failure.command)->trigger();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(Bar()->currentMessage(), QString());
  }
  QCOMPARE(messages, QStringList());
}

void StatusAndKeysTest::everyMenuEntryHasAStatusTip() {
  auto* bar = Named<QMenuBar>(Main(), "MenuBar");
  QSet<QString> tips;
  int entries = 0;
  for (QAction* menuAction : bar->actions()) {
    QMenu* menu = menuAction->menu();
    QVERIFY(menu);
    // Opened as a click on the bar opens it, each entry under the pointer
    // in turn: the tip shows in the main window's status bar.
    bar->setActiveAction(menuAction);
    QTRY_VERIFY(menu->isVisible());
    for (QAction* entry : menu->actions()) {
      if (entry->isSeparator()) continue;
      ++entries;
      const QString name = entry->text().remove('&');
      QVERIFY2(!entry->statusTip().isEmpty(), qPrintable(name));
      QVERIFY2(!tips.contains(entry->statusTip()), qPrintable(name));
      tips << entry->statusTip();
      menu->setActiveAction(entry);
      QCOMPARE(Bar()->currentMessage(), entry->statusTip());
    }
    menu->hide();
  }
  QCOMPARE(entries, quorvel::ui::MenuCommandCount);
}

void StatusAndKeysTest::keysPressTheirButtonsAsAClick_data() {
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("typed");  // into the second count box, which the focus leaves
  QTest::newRow("F5, a new count") << QKeySequence(Qt::Key_F5) << "RunTrialButton" << "8";
  QTest::newRow("F5, an inner blank") << QKeySequence(Qt::Key_F5) << "RunTrialButton" << "1 2";
  QTest::newRow("F5, emptied") << QKeySequence(Qt::Key_F5) << "RunTrialButton" << "";
  QTest::newRow("Ctrl+comma, a new count") << QKeySequence(Qt::CTRL | Qt::Key_Comma) << "ChangeSettingsButton"
                                           << "8";
  QTest::newRow("Ctrl+comma, an inner blank") << QKeySequence(Qt::CTRL | Qt::Key_Comma) << "ChangeSettingsButton"
                                              << "1 2";
}

Outcome StatusAndKeysTest::OutcomeAfter(const QString& typed, const std::function<void()>& press) {
  Start();
  program->fields.SetText(Field::NofTrialsEdit, "10");
  ReplaceTyped(Box(quorvel::CatchEdit(2)), typed);
  press();
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  return Outcome{errors, Cells(), Text(Field::TotalCaughtLabel), focus ? focus->objectName() : QString(),
                 program->SettingsForm->isVisible()};
}

void StatusAndKeysTest::keysPressTheirButtonsAsAClick() {
  QFETCH(QKeySequence, key);
  QFETCH(QString, button);
  QFETCH(QString, typed);
  const QByteArray name = button.toLatin1();
  const Outcome clicked = OutcomeAfter(typed, [&] { QTest::mouseClick(Button(name.constData()), Qt::LeftButton); });
  const Outcome keyed = OutcomeAfter(typed, [&] { QTest::keyClick(&Main(), key[0].key(), key[0].keyboardModifiers()); });
  QCOMPARE(keyed.errors, clicked.errors);
  QCOMPARE(keyed.cells, clicked.cells);
  QCOMPARE(keyed.totalCaught, clicked.totalCaught);
  QCOMPARE(keyed.settingsShown, clicked.settingsShown);
  QCOMPARE(keyed.focus, clicked.focus);
  // And the click did what its button does: a run stops at a count that is
  // no number.
  if (button == "RunTrialButton") {
    QCOMPARE(clicked.cells.filter(Percentage).size(), typed == "8" ? 16 : 0);
  } else {
    QVERIFY(clicked.settingsShown);
  }
  // The box was left before the press: its exit handler ran.
  if (typed == "8") QCOMPARE(clicked.totalCaught, QString("Total caught = 52  "));
  if (typed == "1 2") QCOMPARE(clicked.errors.value(0), QString("'1 2' is not a valid integer value."));
}

void StatusAndKeysTest::heldF5RunsOnce() {
  program->fields.SetText(Field::NofTrialsEdit, "10");
  // The presses a held key repeats start nothing; the first one runs.
  QTest::simulateEvent(&Main(), true, Qt::Key_F5, Qt::NoModifier, QString(), true);
  QCOMPARE(Percentages(), 0);
  QCOMPARE(messages, QStringList());
  QTest::simulateEvent(&Main(), true, Qt::Key_F5, Qt::NoModifier, QString(), false);
  QCOMPARE(Percentages(), 16);
  QCOMPARE(messages, RunningCells(1, 16) << QString());
  QCOMPARE(errors, QStringList());
}

QTEST_MAIN(StatusAndKeysTest)
#include "status_and_keys_test.moc"
