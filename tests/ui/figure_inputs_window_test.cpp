// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing leaves the window under inputs its figures were not computed with:
// each input of the grid's figures changed after a run, as a user changes
// it, keeps Copy grid, Copy grid with intervals, the grid and JSON exports
// and the report from the clipboard and the files, with one error box each;
// the cells' table, which names what each cell ran with, still goes. After
// another run everything goes again.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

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

namespace {

const QString Refusal = QStringLiteral("The grid shows figures from earlier settings. Run again to copy or export them.");

// Where a change is made: in the main window, or in the settings window,
// which is then left open (the headings have not followed it) or closed by
// going back to the main window.
enum class Where { Main, MainBoxLeftOpen, Settings, SettingsThenBack };

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

Q_DECLARE_METATYPE(Where)

class FigureInputsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowProgram> program;
  QStringList errors;
  std::optional<ChosenFile> answer;
  QTemporaryDir dir;

  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QString Path(const QString& name) const { return dir.filePath(name); }
  void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }
  QLineEdit* Box(Field box) {
    QWidget* control = Main().Control(box);
    if (!control) control = program->SettingsForm->Control(box);
    return qobject_cast<QLineEdit*>(control);
  }
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }
  void OpenSettings() {
    Named<QPushButton>(Main(), "ChangeSettingsButton")->click();
    QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
  }
  void Run() {
    Activate(&Main());
    Named<QPushButton>(Main(), "RunTrialButton")->click();
  }
  void Trigger(MenuCommand command) { Main().MenuAction(command)->trigger(); }
  void Export(MenuCommand command, const QString& name, int filter) {
    QFile::remove(Path(name));
    answer = ChosenFile{Path(name), filter};
    Trigger(command);
  }
  // Everything that copies or exports the grid's figures, each into its
  // own place; the places that were written.
  QStringList CopyAndExportAll() {
    QStringList written;
    QGuiApplication::clipboard()->setText("kept");
    Trigger(MenuCommand::CopyGrid);
    if (QGuiApplication::clipboard()->text() != "kept") written << "clipboard";
    QGuiApplication::clipboard()->setText("kept");
    Trigger(MenuCommand::CopyGridWithIntervals);
    if (QGuiApplication::clipboard()->text() != "kept") written << "clipboard with intervals";
    Export(MenuCommand::ExportResults, "grid.csv", 0);
    Export(MenuCommand::ExportResults, "cells.csv", 1);
    Export(MenuCommand::ExportResults, "everything.json", 2);
    Export(MenuCommand::ExportReport, "report.html", 1);
    for (const char* name : {"grid.csv", "cells.csv", "everything.json", "report.html"}) {
      if (QFile::exists(Path(name))) written << name;
    }
    return written;
  }

 private slots:
  void initTestCase() { QVERIFY(dir.isValid()); }
  void init() {
    errors.clear();
    answer.reset();
    QApplication::setQuitOnLastWindowClosed(false);
    program = std::make_unique<WindowProgram>(quorvel::NumberFormat{"."});
    program->guard.report = [this](const QString& text) { errors << text; };
    program->endProgram = [] {};
    program->chooseFile = [this](const FileRequest&) { return answer; };
    program->Start();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTRY_COMPARE(Main().Grid().Cell(0, 0), QString("   Effect as % ="));
    // Few trials, so that each run takes a moment.
    OpenSettings();
    ReplaceTyped(Box(Field::NofTrialsEdit), "20");
    Activate(&Main());
  }
  void cleanup() { program.reset(); }

  void eachInputChangedAfterARunKeepsTheFiguresIn_data() {
    QTest::addColumn<Field>("box");
    QTest::addColumn<QString>("text");  // empty: the other test is picked
    QTest::addColumn<Where>("where");
    QTest::newRow("a count") << Field::CatchEdit3 << "7" << Where::Main;
    QTest::newRow("a count still being typed") << Field::CatchEdit3 << "7" << Where::MainBoxLeftOpen;
    QTest::newRow("All Hauls") << Field::AllHaulsEdit << "70" << Where::Main;
    QTest::newRow("the test") << Field::CriterionEdit << "" << Where::SettingsThenBack;
    QTest::newRow("the criterion") << Field::CriterionEdit << "40" << Where::SettingsThenBack;
    QTest::newRow("the trials") << Field::NofTrialsEdit << "21" << Where::SettingsThenBack;
    QTest::newRow("a reduction, its heading not yet following") << Field::EffectEdit2 << "55" << Where::Settings;
    QTest::newRow("a size, its heading not yet following") << Field::HaulsEdit3 << "250" << Where::Settings;
  }
  void eachInputChangedAfterARunKeepsTheFiguresIn() {
    QFETCH(Field, box);
    QFETCH(QString, text);
    QFETCH(Where, where);
    const QStringList everything{"clipboard",       "clipboard with intervals", "grid.csv", "cells.csv",
                                 "everything.json", "report.html"};
    Run();
    QCOMPARE(CopyAndExportAll(), everything);
    QCOMPARE(errors, QStringList());
    const QByteArray cellsOfTheRun = FileBytes(Path("cells.csv"));

    if (where == Where::Main || where == Where::MainBoxLeftOpen) {
      ReplaceTyped(Box(box), text);
      if (where == Where::Main) QTest::keyClick(Box(box), Qt::Key_Tab);
    } else {
      OpenSettings();
      if (text.isEmpty()) {
        QTest::mouseClick(Named<QRadioButton>(*program->SettingsForm, "TestItem0"), Qt::LeftButton);
      } else {
        ReplaceTyped(Box(box), text);
      }
      if (where == Where::SettingsThenBack) Activate(&Main());
    }
    QCOMPARE(CopyAndExportAll(), QStringList{"cells.csv"});
    QCOMPARE(errors, QStringList(5, Refusal));
    // The cells' table still names what each cell ran with.
    QCOMPARE(FileBytes(Path("cells.csv")), cellsOfTheRun);

    errors.clear();
    Run();
    QCOMPARE(CopyAndExportAll(), everything);
    QCOMPARE(errors, QStringList());
  }
};

QTEST_MAIN(FigureInputsWindowTest)
#include "figure_inputs_window_test.moc"
