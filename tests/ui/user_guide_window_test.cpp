// SPDX-License-Identifier: GPL-3.0-or-later
// Help > User guide: one plain, resizable window that can be read and not
// changed, and a guide that keeps up with the program: every menu entry and
// key, every box of a study, and an observer file example that reads.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <variant>

#include "files/observer_records.h"
#include "files/study_file.h"
#include "model/fields.h"
#include "named_control.h"
#include "ui/main_window.h"
#include "ui/text_grid.h"
#include "ui/user_guide_window.h"
#include "ui/window_program.h"

using quorvel::ui::MenuCommand;
using quorvel::ui::UserGuideText;
using quorvel::ui::UserGuideWindow;
using quorvel::ui::WindowProgram;

namespace {

// The guide's window, once Help > User guide has made it.
UserGuideWindow* ShownGuide() {
  // Only visible windows count, so after Esc hides the guide this returns null.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* guide = qobject_cast<UserGuideWindow*>(window); guide && guide->isVisible()) return guide;
  }
  return nullptr;
}

// The indented lines that follow `heading`'s first blank-line-ended
// paragraph: the example the section shows.
QString ExampleUnder(const QString& guide, const QString& heading) {
  // Starts at the heading on a line of its own and skips everything up to the first line indented
  // by four spaces. From "STUDIES", "", "text", "", "    {" it begins at "{". The first unindented
  // line after that ends the example, blank lines included, and the result ends with a newline.
  const QStringList lines = guide.sliced(guide.indexOf("\n" + heading + "\n")).split('\n');
  QStringList example;
  for (const QString& line : lines) {
    if (line.startsWith("    ")) {
      example << line.sliced(4);
    } else if (!example.isEmpty()) {
      break;
    }
  }
  return example.join('\n') + '\n';
}

}  // namespace

class UserGuideWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowProgram> program;
  quorvel::ui::TParameters& Main() { return *program->Parameters; }

 private slots:
  void init();
  void cleanup() { program.reset(); }
  void opensFromTheHelpMenuAsOneWindow();
  void isPlainTextToReadNotToChange();
  void namesEveryMenuEntryAndKey();
  void namesEveryBoxOfAStudy();
  void itsObserverFileExampleReads();
  void coversWhatAUserMeets();
};

void UserGuideWindowTest::init() {
  QApplication::setQuitOnLastWindowClosed(false);
  program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
  // Any error the program reports fails the running test.
  program->guard.report = [](const QString& text) { QFAIL(qPrintable(text)); };
  program->endProgram = [] {};
  program->Start();
  QVERIFY(QTest::qWaitForWindowActive(&Main()));
}

void UserGuideWindowTest::opensFromTheHelpMenuAsOneWindow() {
  QVERIFY(!ShownGuide());
  // F1 is how the user guide is expected to open.
  QTest::keyClick(&Main(), Qt::Key_F1);
  UserGuideWindow* guide = ShownGuide();
  QVERIFY(guide);
  QVERIFY(QTest::qWaitForWindowActive(guide));
  QCOMPARE(guide->windowTitle(), QString("Quorvel user guide"));
  auto* text = Named<QPlainTextEdit>(*guide, "GuideText");
  QCOMPARE(QApplication::focusWidget(), text);
  QCOMPARE(text->textCursor().position(), 0);

  // Chosen again, the same window, where it was left.
  const int windows = QApplication::topLevelWidgets().size();
  guide->move(guide->pos() + QPoint(30, 20));
  const QPoint moved = guide->pos();
  Main().MenuAction(MenuCommand::UserGuide)->trigger();
  QCOMPARE(QApplication::topLevelWidgets().size(), windows);
  QCOMPARE(ShownGuide(), guide);
  QCOMPARE(guide->pos(), moved);

  // Esc closes it and the main window has the focus back.
  QVERIFY(QTest::qWaitForWindowActive(guide));
  QTest::keyClick(text, Qt::Key_Escape);
  // Esc hides the window rather than destroying it, so the same window can come back.
  QVERIFY(guide->isHidden());
  QTRY_VERIFY(Main().isActiveWindow());
}

void UserGuideWindowTest::isPlainTextToReadNotToChange() {
  Main().MenuAction(MenuCommand::UserGuide)->trigger();
  UserGuideWindow* guide = ShownGuide();
  QVERIFY(guide);
  QVERIFY(QTest::qWaitForWindowActive(guide));
  auto* text = Named<QPlainTextEdit>(*guide, "GuideText");
  QCOMPARE(text->toPlainText(), UserGuideText());
  QVERIFY(text->isReadOnly());
  // A read-only box ignores the typed keys, so the text stays as it was.
  QTest::keyClicks(text, "typed");
  QCOMPARE(text->toPlainText(), UserGuideText());
  // The keyboard still selects, for copying.
  QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
  QVERIFY(text->textCursor().hasSelection());

  // Resizable, and the text follows the window.
  QVERIFY(guide->minimumWidth() < guide->maximumWidth());
  QVERIFY(guide->minimumHeight() < guide->maximumHeight());
  const QSize before = guide->size();
  guide->resize(before + QSize(120, 90));
  QTRY_COMPARE(guide->size(), before + QSize(120, 90));
  // The text box must fill the whole window after the resize.
  QTRY_COMPARE(text->size(), guide->size());
}

void UserGuideWindowTest::namesEveryMenuEntryAndKey() {
  const QString guide = UserGuideText();
  int entries = 0;
  // Each menu of the bar is checked: every entry that is not a separator, with ampersands removed
  // and the ellipsis character written as three dots, must be in the guide, and so must its key in
  // parentheses.
  for (QAction* menuAction : Named<QMenuBar>(Main(), "MenuBar")->actions()) {
    const QString menu = menuAction->text().remove('&');
    for (QAction* entry : menuAction->menu()->actions()) {
      if (entry->isSeparator()) continue;
      ++entries;
      const QString text = entry->text().remove('&').replace(QChar(0x2026), "...");
      QVERIFY2(guide.contains(text), qPrintable(menu + " > " + text));
      const QString key = entry->shortcut().toString(QKeySequence::NativeText);
      if (!key.isEmpty()) QVERIFY2(guide.contains("(" + key + ")"), qPrintable(text + " " + key));
    }
    QVERIFY2(guide.contains(menu + " > "), qPrintable(menu));
  }
  // The number of entries must equal MenuCommandCount.
  QCOMPARE(entries, quorvel::ui::MenuCommandCount);
}

void UserGuideWindowTest::namesEveryBoxOfAStudy() {
  const QString guide = UserGuideText();
  const QString example = ExampleUnder(guide, "STUDIES");
  QVERIFY2(example.contains("\"quorvel_study\": 1"), qPrintable(example));
  // A numbered box is named alone or within its run: "EffectEdit1 to
  // EffectEdit4".
  QMap<QString, int> lastOfRun;
  for (quorvel::Field box : quorvel::files::StudyBoxes()) {
    const QString name = QString::fromLatin1(quorvel::FieldName(box));
    // The run is the name up to its last non-digit: "EffectEdit4" gives "EffectEdit" and 4, and a
    // name with no trailing digits is its own run and must appear alone.
    const QString run = name.sliced(0, name.lastIndexOf(QRegularExpression("[^0-9]")) + 1);
    if (run != name) lastOfRun[run] = std::max(lastOfRun.value(run), name.sliced(run.size()).toInt());
    if (run == name) QVERIFY2(guide.contains(name), qPrintable(name));
  }
  // Exactly three numbered runs, each of which must be named in the guide as "<run>1 to
  // <run><last>".
  QCOMPARE(lastOfRun.keys(), (QStringList{"CatchEdit", "EffectEdit", "HaulsEdit"}));
  for (auto [run, last] : lastOfRun.asKeyValueRange()) {
    const QString named = QString("%1%2 to %1%3").arg(run).arg(1).arg(last);
    // simplified() lets the phrase break across lines of the guide.
    QVERIFY2(guide.simplified().contains(named), qPrintable(named));
  }
  for (const char* test : {"\"lower\"", "\"se\""}) QVERIFY2(guide.contains(test), test);
}

void UserGuideWindowTest::itsObserverFileExampleReads() {
  const QString example = ExampleUnder(UserGuideText(), "OBSERVER FILES");
  // The example is read as an observer file; the result holds either the counts or a LineFault,
  // whose message is shown with the example on failure.
  const auto reading = quorvel::files::ParseObserverRecords(example.toUtf8(), "example.csv");
  const auto* counts = std::get_if<quorvel::files::ObserverCounts>(&reading);
  if (!counts) QFAIL(qPrintable(std::get<quorvel::files::LineFault>(reading).Message() + "\n" + example));
  QCOMPARE(counts->records, 3);
  QCOMPARE(counts->hauls[1], 1);  // the one haul that caught 2
}

void UserGuideWindowTest::coversWhatAUserMeets() {
  const QString guide = UserGuideText();
  for (const char* section : {"THE MAIN WINDOW", "THE MENUS", "POWER CURVES", "DATA UNCERTAINTY", "THE REPORT",
                              "OBSERVER FILES", "STUDIES", "EXPORTED RESULTS", "QUORVEL-BATCH"}) {
    // Each heading must stand between blank lines, as a section of its own.
    QVERIFY2(guide.contains("\n\n" + QString(section) + "\n\n"), section);
  }
  // Lines fit the window's first width in its fixed-width face.
  const QStringList lines = guide.split('\n');
  // A failure names the 1-based number of the line that is too long.
  for (int i = 0; i < lines.size(); ++i) QVERIFY2(lines[i].size() <= 80, qPrintable(QString::number(i + 1)));
}

QTEST_MAIN(UserGuideWindowTest)
#include "user_guide_window_test.moc"
