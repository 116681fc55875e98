// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export report... writes the document quorvel-batch --report writes
// for the same study: the same HTML to the byte, the same PDF text, in
// either separator; with the curves window's answers, field units and maps
// once they are of the records that made the grid (the maps of the curves'
// own trials and target), and without them otherwise.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

#include "named_control.h"
#include "ui/main_window.h"
#include "ui/power_curves_window.h"
#include "ui/sensitivity_tab.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"
#include "ui/window_program.h"

using quorvel::Field;
using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;
using quorvel::ui::MenuCommand;
using quorvel::ui::PowerCurvesWindow;
using quorvel::ui::SensitivityTab;
using quorvel::ui::WindowProgram;

namespace {

// Drives the main window through a WindowProgram whose error reporter and file chooser are
// replaced by closures over this test's fields. It exports a report through the File menu and
// compares it with the report the batch binary, whose path the build supplies as a macro, writes
// for the same study when run as a child process. StartProgram must come first in every test: it
// builds the program, makes the PowerCurvesWindow the source of shown curves and waits for the
// grid, and then TypeStudyAndRun sets the study and runs it. Export only sets the chooser's answer
// and triggers the menu command, so whatever the program refuses lands in errors. HTML reports are
// compared byte for byte, while PDF reports are compared by the text pdftotext extracts.
const QString Batch = QStringLiteral(QUORVEL_BATCH_BINARY);

// Result of one child process; a process that never finishes yields the default, exitStatus -1 and
// empty output.
struct Run {
  int exitStatus = -1;
  QByteArray output;
};

// Runs a program to the end with LC_ALL set to locale, so the batch binary's number format follows
// the locale as the window's follows its separator. After 120 s without finishing it returns the
// default Run. A non-zero exit logs stderr as a warning but still returns the code and stdout for
// the caller to check.
Run RunProgram(const QString& program, const QStringList& arguments, const QString& locale = QStringLiteral("C")) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", locale);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) return {};
  if (process.exitCode() != 0) qWarning() << program << arguments << process.readAllStandardError();
  return {process.exitCode(), process.readAllStandardOutput()};
}

// Whole file contents, or an empty array when the file cannot be opened, so a missing export fails
// the later contains or compare.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// PDF text as pdftotext prints it to stdout ("-" as the output file). An empty result on failure
// is why callers also look for a section title.
QByteArray PdfText(const QString& path) { return RunProgram(QStringLiteral("pdftotext"), {path, "-"}).output; }

}  // namespace

class ReportExportTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt by each StartProgram and destroyed in cleanup, always after curves.
  std::unique_ptr<WindowProgram> program;
  // Built over program's model and Parameters, so it is reset before program in both StartProgram
  // and cleanup and never outlives them.
  std::unique_ptr<PowerCurvesWindow> curves;
  // Every text the program's guard reports; a good export leaves it empty.
  QStringList errors;
  // What the replaced file chooser returns; empty until Export sets it.
  std::optional<ChosenFile> answer;
  // One temporary directory for the whole run; comparing tests put the two reports under window/
  // and batch/ with the same file name.
  QTemporaryDir dir;

  // The main window, valid only between StartProgram and cleanup.
  quorvel::ui::TParameters& Main() { return *program->Parameters; }
  QString Path(const QString& name) { return dir.filePath(name); }

  // Builds a program whose number format uses separator, sends its reports and file requests to
  // this test and lets it ask the curves window for complete curves. shownCurves returns nullopt
  // while CompleteCurves has nothing, and that keeps curve sections out of an export. It waits
  // until the window is active and the first grid cell holds its label, so typing starts on a
  // set-up grid.
  void StartProgram(const QString& separator) {
    curves.reset();
    program = std::make_unique<WindowProgram>(quorvel::NumberFormat{separator.toStdString()});
    program->guard.report = [this](const QString& text) { errors << text; };
    program->chooseFile = [this](const FileRequest&) { return answer; };
    curves = std::make_unique<PowerCurvesWindow>(program->model, program->Parameters.get());
    program->shownCurves = [this]() -> std::optional<WindowProgram::CurvesShown> {
      const auto shown = curves->CompleteCurves();
      if (!shown) return std::nullopt;
      return WindowProgram::CurvesShown{shown->request, shown->result, shown->fieldRates};
    };
    program->Start();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QTRY_COMPARE(Main().Grid().Cell(0, 0), QString("   Effect as % ="));
  }
  // Edits as a user would, with focus, select all, delete and key clicks, so the field's own key
  // handling sees the new text instead of a setText.
  void ReplaceTyped(QLineEdit* box, const QString& keys) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, keys);
  }
  // The study the batch runs are given too: 100 trials a cell, two hauls
  // catching 2 animals in place of 5.
  void TypeStudyAndRun() {
    Named<QPushButton>(Main(), "ChangeSettingsButton")->click();
    QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
    // Trials per cell live on the settings form, which must be active before typing there.
    ReplaceTyped(qobject_cast<QLineEdit*>(program->SettingsForm->Control(Field::NofTrialsEdit)), "100");
    // Back to the main window before a count is typed in its grid.
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    auto* count = qobject_cast<QLineEdit*>(Main().Control(Field::CatchEdit2));
    ReplaceTyped(count, "2");
    // Tab moves focus out of the count before Run is clicked.
    QTest::keyClick(count, Qt::Key_Tab);
    Named<QPushButton>(Main(), "RunTrialButton")->click();
  }
  // The chooser hands back this path and filter index; tests read the written file as soon as
  // trigger returns.
  void Export(const QString& path, int filter) {
    answer = ChosenFile{path, filter};
    Main().MenuAction(MenuCommand::ExportReport)->trigger();
  }
  // The trials set here reach the report as --precision-trials; waits up to 120 s for Complete.
  void ComputeCurves(int trials) {
    Named<QSpinBox>(*curves, "TrialsBox")->setValue(trials);
    curves->Open();
    QTRY_VERIFY_WITH_TIMEOUT(curves->Complete(), 120000);
  }
  // The Sensitivity tab's map over {from, to, step} of reductions and sizes.
  void ComputeMap(std::array<int, 3> percents, std::array<int, 3> sizes) {
    SensitivityTab& tab = curves->Sensitivity();
    const char* names[] = {"MapFromPercent", "MapToPercent", "MapStepPercent",
                           "MapFromSize",    "MapToSize",    "MapStepSize"};
    // The first three boxes take the percents and the last three the sizes, each as from, to,
    // step.
    for (int i = 0; i < 6; ++i) Named<QSpinBox>(tab, names[i])->setValue(i < 3 ? percents[i] : sizes[i - 3]);
    Named<QPushButton>(tab, "ComputeMapButton")->click();
    // A refused range also ends with Computing false, so MapShown is checked after the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!tab.Computing(), 120000);
    QVERIFY(tab.MapShown());
  }

 private slots:
  void initTestCase() {
    // Every test writes into dir, so an unusable temporary directory stops the run here.
    QVERIFY(dir.isValid());
    // Both reports dated the same day.
    qputenv("SOURCE_DATE_EPOCH", "1800000000");
  }
  // Runs after each test and each data row: curves before program, as in StartProgram, and errors
  // cleared so the next test starts from none.
  void cleanup() {
    curves.reset();
    program.reset();
    errors.clear();
  }

  // Each format twice: a point separator under the C locale, and a comma separator under a German
  // UTF-8 locale, so the window's separator and the batch's locale agree.
  void sameDocumentAsTheBatchReport_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("HTML") << "." << "C" << "study.html";
    QTest::newRow("PDF") << "." << "C" << "study.pdf";
    QTest::newRow("HTML, decimal comma") << "," << "de_DE.UTF-8" << "study.html";
    QTest::newRow("PDF, decimal comma") << "," << "de_DE.UTF-8" << "study.pdf";
  }
  void sameDocumentAsTheBatchReport() {
    QFETCH(QString, separator);
    QFETCH(QString, locale);
    QFETCH(QString, name);
    StartProgram(separator);
    TypeStudyAndRun();
    QDir(dir.path()).mkpath("window");
    QDir(dir.path()).mkpath("batch");
    Export(Path("window/" + name), 0);
    QCOMPARE(errors, QStringList());
    const Run batch =
        RunProgram(Batch, {"--trials", "100", "--counts", "10,2,2,1,2,1", "--report", Path("batch/" + name)}, locale);
    QCOMPARE(batch.exitStatus, 0);
    if (name.endsWith(".html")) {
      const QByteArray html = FileBytes(Path("window/" + name));
      // Checks that the separator shows, e.g. ",0 (" with a comma, so two reports that both
      // ignored it cannot pass the byte comparison.
      QVERIFY(html.contains((separator + "0 (").toUtf8()));
      QCOMPARE(html, FileBytes(Path("batch/" + name)));
    } else {
      const QByteArray text = PdfText(Path("window/" + name));
      // A section title guards against two empty extractions comparing equal.
      QVERIFY(text.contains("Power of each trial size"));
      QCOMPARE(text, PdfText(Path("batch/" + name)));
    }
  }

  // The answers of the curves window are the report's, with the figures
  // quorvel-batch gives for the same target, trials and largest size.
  void curvesOfTheSameRecordsGoIn() {
    StartProgram(".");
    TypeStudyAndRun();
    ComputeCurves(500);
    Export(Path("curves.html"), 1);
    QCOMPARE(errors, QStringList());
    const QString html = QString::fromUtf8(FileBytes(Path("curves.html")));
    QVERIFY(html.contains("Trial size for 80 % power"));
    QVERIFY(html.contains("Power against trial size"));
    // The window's curves asked as it asks them; the largest size is the default.
    QVERIFY(html.contains("--target-power 80 --curve auto --precision-trials 500 --data-uncertainty 200"));
    QVERIFY(html.contains("How sure the trial size is, given the data"));

    // JSON this time, not a report, so each table row of the window's HTML can be checked against
    // the batch's figures.
    const Run batch = RunProgram(Batch, {"--trials", "100", "--counts", "10,2,2,1,2,1", "--target-power", "80",
                                         "--precision-trials", "500", "--format", "json"});
    QCOMPARE(batch.exitStatus, 0);
    // Reads target_power.results; a missing key gives an empty array, which fails the size check.
    const QJsonArray answers =
        QJsonDocument::fromJson(batch.output).object()["target_power"].toObject()["results"].toArray();
    QCOMPARE(answers.size(), 4);
    for (const QJsonValue& value : answers) {
      const QJsonObject found = value.toObject();
      // One table row in the report's HTML, e.g. effect 40, hauls 120, low 100 and high 150 give
      // cells "40 %", "120" and "100–150" with an en dash.
      const QString row = QStringLiteral("<td class=\"figure\">%1 %</td><td class=\"figure\">%2</td>"
                                         "<td class=\"figure\">%3\u2013%4</td>")
                              .arg(found["effect"].toInt())
                              .arg(found["hauls"].toInt())
                              .arg(found["hauls_low"].toInt())
                              .arg(found["hauls_high"].toInt());
      QVERIFY2(html.contains(row), qPrintable(row));
    }
  }

  // Everything the curves window shows goes in, exactly as quorvel-batch
  // writes it for the same study: the window's curves (--curve auto), the
  // data uncertainty, the field units, the map of its own sizes and the
  // rate map; the command in it is the batch's own.
  void windowReportWithFieldUnitsAndMapsIsTheBatchReport() {
    StartProgram(".");
    TypeStudyAndRun();
    // These 20 resamples become --data-uncertainty 20 in the batch command.
    Named<QSpinBox>(*curves, "ResamplesBox")->setValue(20);
    // Hauls and cost per day bring the section in days, cost and animals; both are written with a
    // point, the separator of this program.
    Named<QLineEdit>(*curves, "HaulsPerDayBox")->setText("1.4");
    Named<QLineEdit>(*curves, "CostPerDayBox")->setText("1250.50");
    ComputeCurves(500);
    // The same ranges as --map-effects 10:90:20 and --map-sizes 20:200:20.
    ComputeMap({10, 90, 20}, {20, 200, 20});
    SensitivityTab& tab = curves->Sensitivity();
    // Separated by semicolons in the window and by commas on the batch command line.
    Named<QLineEdit>(tab, "RateMapMeans")->setText("0.3; 0.74");
    Named<QLineEdit>(tab, "RateMapRatios")->setText("1.5; 2.6");
    Named<QPushButton>(tab, "ComputeRateMapButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!tab.Computing(), 120000);
    QVERIFY(tab.RateMapShown());

    QDir(dir.path()).mkpath("window");
    QDir(dir.path()).mkpath("batch");
    Export(Path("window/maps.html"), 1);
    QCOMPARE(errors, QStringList());
    const Run batch = RunProgram(
        Batch, {"--trials", "100", "--counts", "10,2,2,1,2,1", "--target-power", "80", "--curve", "auto",
                "--precision-trials", "500", "--data-uncertainty", "20", "--map-effects", "10:90:20", "--map-sizes",
                "20:200:20", "--map-means", "0.3,0.74", "--map-ratios", "1.5,2.6", "--hauls-per-day", "1.4",
                "--cost-per-day", "1250.50", "--report", Path("batch/maps.html")});
    QCOMPARE(batch.exitStatus, 0);
    const QByteArray html = FileBytes(Path("window/maps.html"));
    // Each section and the command fragment are looked for first, so a failure names the missing
    // part before the whole-file comparison.
    for (const char* part : {"Which reductions each trial size can detect",
                             "How the trial size moves with the bycatch rate and its clumping",
                             "The trial in days, cost and animals", "How sure the trial size is, given the data",
                             "--curve auto --precision-trials 500 --data-uncertainty 20 --map-effects 10:90:20 "
                             "--map-sizes 20:200:20"}) {
      QVERIFY2(html.contains(part), part);
    }
    QCOMPARE(html, FileBytes(Path("batch/maps.html")));
  }

  // A map computed with other trials than the curves on show is not theirs:
  // the report leaves it out rather than label it with their trials.
  void mapOfOtherTrialsStaysOut() {
    StartProgram(".");
    TypeStudyAndRun();
    Named<QSpinBox>(*curves, "ResamplesBox")->setValue(0);
    ComputeCurves(200);
    // One reduction, 30 %, and sizes 20 and 40, simulated with the curves' 200 trials.
    ComputeMap({30, 30, 1}, {20, 40, 20});
    // The curves are computed again with 300 trials while the map keeps 200; the wait is for the
    // new curves.
    Named<QSpinBox>(*curves, "TrialsBox")->setValue(300);
    QTRY_VERIFY_WITH_TIMEOUT(curves->Complete(), 120000);
    Export(Path("other-trials.html"), 1);
    QCOMPARE(errors, QStringList());
    const QByteArray html = FileBytes(Path("other-trials.html"));
    // The curves at 300 trials are in, and no map section or map option is.
    QVERIFY(html.contains("each size simulated with 300 trials"));
    QVERIFY(!html.contains("Which reductions each trial size can detect"));
    QVERIFY(!html.contains("--map-effects"));
  }

  // A catch count changed and run again gives a grid of other records; the curves of the old
  // records must be left out.
  void curvesOfOtherRecordsStayOut() {
    StartProgram(".");
    TypeStudyAndRun();
    ComputeCurves(300);
    // New data and a new grid: the curves on show are of the old data.
    auto* count = qobject_cast<QLineEdit*>(Main().Control(Field::CatchEdit1));
    ReplaceTyped(count, "12");
    QTest::keyClick(count, Qt::Key_Tab);
    Named<QPushButton>(Main(), "RunTrialButton")->click();
    // Exported right after Run, with no wait for other windows.
    Export(Path("without.html"), 1);
    QCOMPARE(errors, QStringList());
    const QByteArray html = FileBytes(Path("without.html"));
    QVERIFY(html.contains("Power of each trial size"));
    // No h2 heading ending in "power", so no target-power section.
    QVERIFY(!html.contains("power</h2>"));
    QVERIFY(!html.contains("Power against trial size"));
  }

  // Editing an effect on the settings form after the run leaves the grid stale; the export must
  // report the message and write no file.
  void reportOfAStaleGridIsRefused() {
    StartProgram(".");
    TypeStudyAndRun();
    Named<QPushButton>(Main(), "ChangeSettingsButton")->click();
    QVERIFY(QTest::qWaitForWindowActive(program->SettingsForm.get()));
    ReplaceTyped(qobject_cast<QLineEdit*>(program->SettingsForm->Control(Field::EffectEdit1)), "40");
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    Export(Path("stale.pdf"), 0);
    QCOMPARE(errors, QStringList{"The grid shows figures from earlier settings. Run again to copy or export them."});
    // Refused before anything is written: the file does not exist at all.
    QVERIFY(!QFile::exists(Path("stale.pdf")));
  }
};

// Creates the application and runs each private slot as a test, once per row of its _data slot.
QTEST_MAIN(ReportExportTest)
#include "report_export_test.moc"
