// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the program around it, driven as a user drives them:
// start-up, leaving boxes, runs with Break, nested runs and closing, the
// settings and notes windows and what a return from them relabels.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "model/boxes.h"
#include "model/headless_program.h"
#include "model/memory_fields.h"
#include "model/model.h"
#include "model/texts.h"
#include "named_control.h"
#include "stats/messages.h"
#include "ui/field_controls.h"
#include "ui/main_window.h"
#include "ui/notes_window.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

using quorvel::Field;
using quorvel::ui::WindowProgram;
using quorvel::ui::TAboutForm;

namespace {

// The text an unfilled result cell shows, used to count cells a stopped run left alone.
const QString Placeholder = QString::fromStdString(std::string(quorvel::texts::CellPlaceholder));
// One result cell: optional leading blanks, digits, a point and exactly one digit, as in "  42.5";
// "42.50" and an empty cell do not match.
const QRegularExpression Percentage("^ *\\d+\\.\\d$");

// Runs `action` on every modal box that comes up while the returned timer
// lives, so that a box too many fails the test instead of hanging it.
std::unique_ptr<QTimer> OnEveryModalBox(std::function<void(QMessageBox*)> action) {
  // Polls every 5 ms. A modal box runs its own event loop, and the timer still fires inside it, so
  // the action can close the box.
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(5);
  QObject::connect(poll.get(), &QTimer::timeout, [action] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) action(box);
  });
  poll->start();
  // Polling lasts as long as the caller keeps the returned timer; dropping it stops the closing of
  // boxes.
  return poll;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowProgram> program;
  QStringList errors;
  // Counts calls to the replaced program end, so tests can see when, and how often, closing ends
  // the program.
  int ends = 0;

  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QString Cell(int column, int row) { return Main().Grid().Cell(column, row); }
  QWidget* Control(Field field) { return Main().Control(field); }
  QLineEdit* Box(Field field) { return qobject_cast<QLineEdit*>(Main().Control(field)); }
  QLineEdit* SettingsBox(Field field) { return qobject_cast<QLineEdit*>(program->SettingsForm->Control(field)); }
  QPushButton* Button(const char* name) { return Named<QPushButton>(Main(), name); }
  QString Text(Field field) { return QString::fromStdString(program->fields.Text(field)); }
  void Write(Field field, const char* text) { program->fields.SetText(field, text); }
  // Only the 16 result cells, rows and columns 1 to 4; the headings are left out.
  int CellsMatching(const QRegularExpression& pattern) {
    int matching = 0;
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column) matching += pattern.match(Cell(column, row)).hasMatch();
    return matching;
  }
  void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }
  void StartProgram(const char* decimalSeparator);
  // The same 16 result cells, row by row, so two runs can be compared cell by cell.
  QStringList Results() {
    QStringList results;
    for (int row = 1; row <= 4; ++row)
      for (int column = 1; column <= 4; ++column) results << Cell(column, row);
    return results;
  }
  // Selecting all and pressing Delete empties the box through the keyboard, so an empty `keys`
  // leaves the box empty as a user would.
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }

 private slots:
  void init();
  void cleanup();
  void firstStart();
  void everyFieldHasItsControl();
  void tabOrder();
  void leavingBoxes_data();
  void leavingBoxes();
  void errorBoxTitleIconAndButton();
  void errorBoxText_data();
  void errorBoxText();
  void returnFromSettingsRelabelsHeadingsOnly();
  void otherActivationsLeaveTheDataAlone();
  void notesPressedTwiceIsOneWindow();
  void restoreAfterChanges();
  void breakStopsAfterTheCurrentCell();
  void runStartedDuringARun();
  void closingDuringARunWaitsForTheRun();
  void defaultRunFillsTheGrid();
  void multiByteSeparatorShownWhole();
};

void MainWindowTest::init() { StartProgram("."); }

// The old program is destroyed before the new one is built, so only one set of windows exists
// while the new one starts.
void MainWindowTest::StartProgram(const char* decimalSeparator) {
  errors.clear();
  ends = 0;
  QApplication::setQuitOnLastWindowClosed(false);
  program.reset();
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{decimalSeparator});
  program->guard.report = [this](const QString& text) { errors << text; };
  // Counts ends instead of quitting, so a test can close the main window and go on.
  program->endProgram = [this] { ++ends; };
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  QTRY_COMPARE(Cell(0, 0), QString("   Effect as % ="));
}

void MainWindowTest::cleanup() { program.reset(); }

void MainWindowTest::firstStart() {
  // The blanks are part of the title and are compared exactly.
  QCOMPARE(Main().windowTitle(), QString("Quorvel                                ByCatch reduction trial simulation"));
  const char* rows[] = {"   60 hauls", "   120 hauls", "   240 hauls", "   480 hauls"};
  const char* columns[] = {"        - 30%  ", "        - 50%  ", "        - 70%  ", "        - 90%  "};
  for (int i = 1; i <= 4; ++i) {
    QCOMPARE(Cell(0, i), QString(rows[i - 1]));
    QCOMPARE(Cell(i, 0), QString(columns[i - 1]));
  }
  // An empty pattern counts the result cells still blank; all 16 are before any run.
  QCOMPARE(CellsMatching(QRegularExpression("^$")), 16);
  QCOMPARE(Text(Field::TestTypeLabel), QString("Lower 95% confidence limit of effect (difference in means) > 0"));
  QCOMPARE(Text(Field::TrialsPerCellLabel), QString("Trials run for each cell = 500   "));
  // Default counts are 10, 5, 2, 1, 2, 1 hauls with 1 to 6 catches: 10+10+6+4+10+6 = 46 caught in
  // 21 hauls.
  QCOMPARE(Text(Field::TotalCaughtLabel), QString("Total caught = 46  "));
  QCOMPARE(Text(Field::HaulsWithLabel), QString("Hauls with catches = 21"));
  // With 62 hauls in all, the mean is 46/62 = 0.7419. The variance is (150 − 46²/62)/61 = 1.8995,
  // where 150 is the sum of squared catches.
  QCOMPARE(Text(Field::MeanEntryBox), QString("0.7419"));
  QCOMPARE(Text(Field::VarEntryBox), QString("1.8995"));
  QCOMPARE(Control(Field::Over200Label)->isVisible(), false);
  QCOMPARE(Control(Field::CatchesExceedHaulsLabel)->isVisible(), false);
  QCOMPARE(Named(Main(), "AboutPanel")->isVisible(), false);
  QCOMPARE(Button("AboutBtn")->isVisible(), true);
  QCOMPARE(program->SettingsForm->isVisible(), false);
  QCOMPARE(program->AboutForm->isVisible(), false);
  // Focus starts in the first count box, and the grid's current cell is the first result cell (1,
  // 1).
  QCOMPARE(QApplication::focusWidget(), Control(quorvel::CatchEdit(1)));
  QCOMPARE(Main().Grid().currentRow(), 1);
  QCOMPARE(Main().Grid().currentColumn(), 1);
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::everyFieldHasItsControl() {
  // Fresh windows, before the model writes anything: each field's control is
  // in the window the box table names, carries the field's name and starts
  // as the table says.
  const quorvel::ui::TParameters main;
  // Built without a program, so the checks see the controls as constructed.
  const quorvel::ui::TSettingsForm settings;
  for (const quorvel::Box& row : quorvel::BoxTable) {
    const QString name = QString::fromLatin1(quorvel::FieldName(row.field));
    const bool inMain = row.window == quorvel::Window::Main;
    const QWidget* control = inMain ? main.Control(row.field) : settings.Control(row.field);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->objectName(), name);
    // The other window must have no control for the field; a field is placed in one window only.
    QCOMPARE((inMain ? settings.Control(row.field) : main.Control(row.field)), nullptr);
    QCOMPARE(quorvel::ui::ControlText(*control), QString::fromUtf8(row.startText));
    // isHidden rather than isVisible, since these windows are never shown and isVisible would be
    // false for every control.
    QCOMPARE(control->isHidden(), !row.startsShown);
  }
}

void MainWindowTest::tabOrder() {
  QList<QWidget*> expected;
  // Starting from CatchEdit(1), 24 Tab presses are expected to visit these stops and come back to
  // CatchEdit(1), closing the cycle.
  for (int i = 2; i <= 15; ++i) expected << Control(quorvel::CatchEdit(i));
  expected << Box(Field::AllHaulsEdit) << Box(Field::MeanEntryBox) << Box(Field::VarEntryBox) << Button("ChangeSettingsButton")
           << Button("RunTrialButton") << Button("CalcFromMeanButton") << Button("AboutBtn") << Button("InfoBtn")
           << Button("BreakBtn") << Control(quorvel::CatchEdit(1));  // the grid and the hidden panel's Close are no stops
  QList<QWidget*> visited;
  // One press per expected stop; focusWidget after each press is the stop reached.
  for (qsizetype i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget();
  }
  QCOMPARE(visited, expected);

  // With the about panel shown its Close button takes its place before Break.
  Button("AboutBtn")->click();
  // Focus is put on Info by hand, so the next Tab shows where the now visible Close sits.
  Button("InfoBtn")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Button("InfoBtn"), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), Button("CloseAboutBtn"));
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::leavingBoxes_data() {
  QTest::addColumn<int>("box");  // 1..15 a count box, 16 All Hauls
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("totalCaught");
  // Box 3 is emptied: the error is shown and the total keeps the last valid count, 46.
  QTest::newRow("emptied count box") << 3 << "" << QStringList{"'' is not a valid integer value."}
                                     << "Total caught = 46  ";
  QTest::newRow("inner blank") << 2 << "1 2" << QStringList{"'1 2' is not a valid integer value."}
                               << "Total caught = 46  ";
  // Box 1 counts hauls with one catch: going from 10 to 12 adds 2, so 46 becomes 48.
  QTest::newRow("new count") << 1 << "12" << QStringList{} << "Total caught = 48  ";
  // All Hauls left empty gives no error box, and the total is untouched.
  QTest::newRow("emptied All Hauls") << 16 << "" << QStringList{} << "Total caught = 46  ";
}

void MainWindowTest::leavingBoxes() {
  QFETCH(int, box);
  QFETCH(QString, keys);
  QFETCH(QStringList, messages);
  QFETCH(QString, totalCaught);
  // Data rows 1 to 15 pick that count box; 16 picks All Hauls.
  QLineEdit* edit = Box(box <= 15 ? quorvel::CatchEdit(box) : Field::AllHaulsEdit);
  ReplaceTyped(edit, keys);
  // Leaving the box by Tab is what triggers the check and the relabelling.
  QTest::keyClick(edit, Qt::Key_Tab);
  QCOMPARE(errors, messages);
  QCOMPARE(Text(Field::TotalCaughtLabel), totalCaught);
}

void MainWindowTest::errorBoxTitleIconAndButton() {
  // The real error box replaces the collecting report, so its title, icon and button can be read.
  program->guard.report = quorvel::ui::ShowErrorBox;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int boxes = 0;
  // The closer reads the box and clicks OK. Without it the modal box would block the key click
  // below for ever.
  const auto closer = OnEveryModalBox([&](QMessageBox* box) {
    ++boxes;
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  ReplaceTyped(Box(quorvel::CatchEdit(3)), "");
  QTest::keyClick(Box(quorvel::CatchEdit(3)), Qt::Key_Tab);
  QCOMPARE(boxes, 1);
  QCOMPARE(title, QString("Quorvel"));
  QCOMPARE(text, QString("'' is not a valid integer value."));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

  // The main window taking the focus back from the closed box is no return
  // from another window of the program: nothing is rebuilt, no second box.
  Activate(&Main());
  QCoreApplication::processEvents();  // anything the activation posted
  QCOMPARE(boxes, 1);
}

void MainWindowTest::errorBoxText_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  // A full stop is added unless the message ends in a stop, a quote, a comma or a blank, as the
  // rows show. A slash, a digit or a letter outside ASCII still gets one, and an empty message
  // becomes a lone stop.
  QTest::newRow("full stop added") << "Integer overflow" << "Integer overflow.";
  QTest::newRow("quote sorts after the stop") << "'' is not a valid integer value" << "'' is not a valid integer value.";
  QTest::newRow("ends in a stop") << "Done." << "Done.";
  QTest::newRow("ends in a quote") << "text 'x'" << "text 'x'";
  QTest::newRow("ends in a comma") << "a," << "a,";
  QTest::newRow("ends in a blank") << "a " << "a ";
  QTest::newRow("ends in a slash") << "a/" << "a/.";
  QTest::newRow("ends in a digit") << "code 7" << "code 7.";
  QTest::newRow("ends in a letter beyond ASCII") << QString::fromUtf8("Größe") << QString::fromUtf8("Größe.");
  QTest::newRow("empty has no last character") << "" << ".";
}

void MainWindowTest::errorBoxText() {
  // An error raised in a handler reaches the error box with the full stop.
  QFETCH(QString, message);
  QFETCH(QString, shown);
  const std::string what = message.toStdString();
  // Guarded runs the handler and passes the thrown error's text to the report, with the stop added
  // per the table.
  program->Guarded([&what] { throw quorvel::Error(what); });
  QCOMPARE(errors, QStringList{shown});
}

void MainWindowTest::returnFromSettingsRelabelsHeadingsOnly() {
  // Ten trials per cell keeps the run short.
  Write(Field::NofTrialsEdit, "10");
  Button("RunTrialButton")->click();
  QCOMPARE(CellsMatching(Percentage), 16);
  QStringList results;
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) results << Cell(column, row);

  // A mean typed but not run, so a rebuild on return shows as the box going back to 0.7419.
  ReplaceTyped(Box(Field::MeanEntryBox), "9");
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  ReplaceTyped(SettingsBox(Field::EffectEdit1), "25");
  QCOMPARE(Cell(1, 0), QString("        - 30%  "));  // not before the return

  Activate(&Main());
  QCOMPARE(Cell(1, 0), QString("        - 25%  "));
  QCOMPARE(Text(Field::MeanEntryBox), QString("0.7419"));  // rebuilt from the counts
  QStringList after;
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) after << Cell(column, row);
  // The results from before the settings change stay in the grid; only the headings were
  // relabelled.
  QCOMPARE(after, results);

  // Run from Hauls hides the settings window; a run from mean and variance
  // leaves it open.
  Button("ChangeSettingsButton")->click();
  QVERIFY(program->SettingsForm->isVisible());
  Button("CalcFromMeanButton")->click();
  QVERIFY(program->SettingsForm->isVisible());
  Button("RunTrialButton")->click();
  QVERIFY(!program->SettingsForm->isVisible());
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::otherActivationsLeaveTheDataAlone() {
  ReplaceTyped(Box(Field::MeanEntryBox), "9");
  Button("AboutBtn")->click();
  QVERIFY(Named(Main(), "AboutPanel")->isVisible());
  // The About button is either hidden or covered by the shown panel.
  QVERIFY(!Button("AboutBtn")->isVisibleTo(&Main()) || Named(Main(), "AboutPanel")->geometry().contains(Button("AboutBtn")->geometry()));
  Button("CloseAboutBtn")->click();
  QVERIFY(!Named(Main(), "AboutPanel")->isVisible());
  // Taking the focus back after the panel must not rebuild: the typed 9 stays.
  Activate(&Main());
  QCOMPARE(Text(Field::MeanEntryBox), QString("9"));

  // A return from the notes window, by closing it, rebuilds.
  Button("InfoBtn")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));
  QCOMPARE(Text(Field::MeanEntryBox), QString("9"));
  program->AboutForm->close();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
  QCOMPARE(Text(Field::MeanEntryBox), QString("0.7419"));
}

void MainWindowTest::notesPressedTwiceIsOneWindow() {
  Button("InfoBtn")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));
  Activate(&Main());
  Button("InfoBtn")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->AboutForm.get()));
  int notesWindows = 0;
  // Counts every top-level notes window, so a second press that built a new window would give 2.
  for (QWidget* window : QApplication::topLevelWidgets()) notesWindows += qobject_cast<TAboutForm*>(window) != nullptr;
  QCOMPARE(notesWindows, 1);
}

void MainWindowTest::restoreAfterChanges() {
  // Changes in boxes and settings, all of which Restore must undo below.
  Write(Field::CatchEdit1, "3");
  Write(Field::CatchEdit9, "7");
  Write(Field::AllHaulsEdit, "10");
  Button("ChangeSettingsButton")->click();
  QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  ReplaceTyped(SettingsBox(Field::EffectEdit3), "12");
  ReplaceTyped(SettingsBox(Field::HaulsEdit4), "61");
  ReplaceTyped(SettingsBox(Field::NofTrialsEdit), "7");
  program->SettingsForm->SetTestIndex(quorvel::TestItem(quorvel::TestKind::StandardError));
  // The trials label follows the settings box at once, before any restore.
  QCOMPARE(Text(Field::TrialsPerCellLabel), QString("Trials run for each cell = 7   "));

  Named<QPushButton>(*program->SettingsForm, "RestoreBtn")->click();
  // Restore brings back the default counts; All Hauls is 62, more than the 21 hauls with catches.
  const char* counts[] = {"10", "5", "2", "1", "2", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  for (int i = 1; i <= 15; ++i) QCOMPARE(Text(quorvel::CatchEdit(i)), QString(counts[i - 1]));
  QCOMPARE(Text(Field::AllHaulsEdit), QString("62"));
  const char* effects[] = {"30", "50", "70", "90"};
  const char* hauls[] = {"60", "120", "240", "480"};
  for (int i = 1; i <= 4; ++i) {
    QCOMPARE(Text(quorvel::EffectEdit(i)), QString(effects[i - 1]));
    QCOMPARE(Text(quorvel::HaulsEdit(i)), QString(hauls[i - 1]));
  }
  QCOMPARE(Text(Field::NofTrialsEdit), QString("500"));
  QCOMPARE(Text(Field::CriterionEdit), QString("50"));
  QCOMPARE(program->SettingsForm->TestIndex(), quorvel::TestItem(quorvel::TestKind::LowerLimit));
  QCOMPARE(Text(Field::TestTypeLabel), QString("Lower 95% confidence limit of effect (difference in means) > 0"));
  QCOMPARE(Text(Field::TrialsPerCellLabel), QString("Trials run for each cell = 500   "));
  QCOMPARE(Text(Field::TotalCaughtLabel), QString("Total caught = 46  "));
  QCOMPARE(Text(Field::HaulsWithLabel), QString("Hauls with catches = 21"));
  QCOMPARE(Text(Field::MeanEntryBox), QString("0.7419"));
  QCOMPARE(Text(Field::VarEntryBox), QString("1.8995"));
  QCOMPARE(program->model.settings.TrialsPerCell, 500);
  // Indexed from 1, like HaulsEdit(4), whose default is 480.
  QCOMPARE(program->model.settings.TrialHauls[4], 480);
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::breakStopsAfterTheCurrentCell() {
  Write(Field::NofTrialsEdit, "10");
  // Queued for the first event pass of the run, so Break lands while the first cell is being
  // computed.
  QTimer::singleShot(0, Button("BreakBtn"), &QPushButton::click);  // runs in the first cell's event pass
  Button("RunTrialButton")->click();
  QVERIFY(Percentage.match(Cell(1, 1)).hasMatch());
  // The first cell was completed and the other 15 still show the placeholder.
  QCOMPARE(CellsMatching(Percentage), 1);
  QCOMPARE(CellsMatching(QRegularExpression("^" + QRegularExpression::escape(Placeholder) + "$")), 15);
  // The tag stays at 1 after the stopped run; the next run clears it.
  QCOMPARE(Main().BreakBtnTag(), 1);

  // The flag stays set until the next run clears it, which then runs in full.
  Button("RunTrialButton")->click();
  QCOMPARE(CellsMatching(Percentage), 16);
  QCOMPARE(Main().BreakBtnTag(), 0);
}

void MainWindowTest::runStartedDuringARun() {
  // What the windows give must be what the model gives when a whole second
  // run happens during the first cell's event pass.
  quorvel::HeadlessProgram headless;
  // memory holds the fields the reference model writes; the hook below stands in for the window's
  // event passes.
  auto& [memory, reference] = headless;
  memory.SetText(Field::NofTrialsEdit, "10");
  reference.SetUpGrid();
  bool nested = false;
  // The first event pass starts a second whole run. `nested` stops that run's own event passes
  // from starting a third.
  memory.onProcessEvents = [&] {
    if (nested) return;
    nested = true;
    reference.RunTrialButtonClick();
  };
  reference.RunTrialButtonClick();

  Write(Field::NofTrialsEdit, "10");
  // Queued like the hook above, so the second click starts a run inside the first run's first
  // event pass.
  QTimer::singleShot(0, Button("RunTrialButton"), &QPushButton::click);
  Button("RunTrialButton")->click();
  QCOMPARE(CellsMatching(Percentage), 16);
  for (int row = 0; row <= 4; ++row)
    for (int column = 0; column <= 4; ++column)
      QCOMPARE(Cell(column, row), QString::fromStdString(memory.Cell(column, row)));
  // Equal seeds show that both programs drew the same amount of random numbers.
  QCOMPARE(program->model.random.Seed(), reference.random.Seed());
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::closingDuringARunWaitsForTheRun() {
  Write(Field::NofTrialsEdit, "10");
  bool visibleAfterClose = false;
  int endsDuringRun = -1;
  // Closes the main window from inside the run's first event pass and records what closing did at
  // that moment.
  QTimer::singleShot(0, &Main(), [&] {
    Main().close();
    visibleAfterClose = Main().isVisible();
    endsDuringRun = ends;
  });
  Button("RunTrialButton")->click();
  // Closing during a run leaves the window shown and does not end the program yet.
  QCOMPARE(visibleAfterClose, true);
  QCOMPARE(endsDuringRun, 0);
  QCOMPARE(CellsMatching(Percentage), 16);  // the run went on to its end
  // The program ends once, after the run finishes.
  QCOMPARE(ends, 1);

  // Outside a run, closing ends the program at once.
  Main().close();
  // `ends` is not reset, so 2 means one more end from this close.
  QCOMPARE(ends, 2);
}

void MainWindowTest::defaultRunFillsTheGrid() {
  // Default settings, 500 trials per cell.
  Button("RunTrialButton")->click();
  QCOMPARE(CellsMatching(Percentage), 16);
  QCOMPARE(errors, QStringList());
}

void MainWindowTest::multiByteSeparatorShownWhole() {
  // The separator of an Arabic locale, two bytes in UTF-8, reaches the boxes
  // and cells whole and counts as one character where texts are cut and
  // padded: a fresh program shows the same texts as with ".".
  Write(Field::NofTrialsEdit, "20");
  Button("RunTrialButton")->click();
  const QStringList withPoint = Results();
  QCOMPARE(CellsMatching(Percentage), 16);

  const QString separator = QString::fromUtf8("\u066B");
  // Replaces the program with one using the two-byte separator; cleanup still destroys it.
  StartProgram("\u066B");
  // The default mean and variance show the new separator in place of the point.
  QCOMPARE(Text(Field::MeanEntryBox), "0" + separator + "7419");
  QCOMPARE(Text(Field::VarEntryBox), "1" + separator + "8995");
  Write(Field::NofTrialsEdit, "20");
  Button("RunTrialButton")->click();
  QStringList withArabicSeparator = Results();
  // With the separator turned back into a point, every cell must equal the run with ".", so width
  // and cutting counted the separator as one character.
  withArabicSeparator.replaceInStrings(separator, ".");
  QCOMPARE(withArabicSeparator, withPoint);
  QCOMPARE(errors, QStringList());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
