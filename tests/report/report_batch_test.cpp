// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch --report as a user runs it: the PDF read back with poppler's
// tools, the HTML with an XML reader, both against the JSON output of the
// same command; the study and the command carried in the PDF used again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "batch/batch_program.h"
#include "batch/program_arguments.h"
#include "report_reading.h"

namespace quorvel::report::test {
namespace {

// Path of the built quorvel-batch, set at build time.
const QString Batch = QStringLiteral(QUORVEL_BATCH_BINARY);
// Small enough to run in seconds, large enough for every section.
const QStringList StudyOptions{"--target-power", "80",        "--precision-trials", "1000",
                               "--curve",        "20:600:20", "--data-uncertainty", "20"};

// LANG and LC_NUMERIC are removed and LC_ALL is set, so only the locale parameter decides number
// formatting. The default "C" gives the point, and de_DE.UTF-8 is used later for the comma.
QProcessEnvironment Environment(const QString& locale = QStringLiteral("C")) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LANG"));
  environment.remove(QStringLiteral("LC_NUMERIC"));
  environment.insert(QStringLiteral("LC_ALL"), locale);
  // No display, and no platform chosen: the program chooses its own.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // The same day on every run, so that a report made again is the same.
  environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1800000000"));
  return environment;
}

// A file that cannot be opened reads as empty, so a missing report shows up as a mismatch in the
// caller.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text that is not a JSON object yields an empty object, so later lookups fail as unequal values
// rather than crashing.
QJsonObject JsonOf(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class ReportRun : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return folder_.filePath(name); }
  // The run's JSON output, with the report written beside it.
  QJsonObject RunWithReport(const QStringList& options, const QString& report,
                            const QString& locale = QStringLiteral("C")) {
    // The JSON format and the report path are appended to the caller's options. Exit status and
    // standard error are only EXPECTed, so the JSON still comes back for the checks that follow.
    const ToolRun run =
        RunTool(Batch, options + QStringList{"--format", "json", "--report", Path(report)}, {}, Environment(locale));
    EXPECT_EQ(run.exitStatus, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << "standard error: " << run.errors.toStdString();
    return JsonOf(run.output);
  }

  QTemporaryDir folder_;
};

TEST_F(ReportRun, PdfIsA4AndHoldsTheFiguresOfTheJsonOutput) {
  const QJsonObject json = RunWithReport(StudyOptions, "study.pdf");
  const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {Path("study.pdf")});
  ASSERT_EQ(info.exitStatus, 0) << info.errors.toStdString();
  // pdfinfo prints the page size: A4 is 595 by 842 points.
  EXPECT_TRUE(info.output.contains("595 x 842 pts (A4)")) << info.output.toStdString();
  const QString text = PdfText(Path("study.pdf"));
  // The point separator matches the "C" locale of the run.
  ExpectHoldsFigures(text, FiguresOf(json, "."));
  for (const char* heading : {"The data", "The settings", "Power of each trial size", "Trial size for 80 % power",
                              "How sure the trial size is, given the data", "Power and assurance against trial size",
                              "Methods", "Appendix: the study"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  }
  // simplified() joins the line breaks that text extraction puts inside the sentence.
  EXPECT_TRUE(text.simplified().contains("How many hauls must a trial have so that a reduction of 30, 50, 70 or 90 % "
                                         "of the bycatch passes the lower 95 % confidence limit test with 80 % power?"));
  EXPECT_TRUE(text.contains("Untitled study"));
}

TEST_F(ReportRun, PdfCarriesAStudyThatReopensToTheSameGridAndACommandThatWritesItAgain) {
  const QJsonObject json = RunWithReport(StudyOptions, "study.pdf");
  QDir(folder_.path()).mkdir("taken");
  const QString taken = Path("taken");
  // pdfdetach writes the files embedded in the PDF into "taken". The test then relies on
  // quorvel-study.json and reproduce.txt being among them.
  const ToolRun detach = RunTool(QStringLiteral("pdfdetach"), {"-saveall", Path("study.pdf")}, taken);
  ASSERT_EQ(detach.exitStatus, 0) << detach.errors.toStdString();

  // Run with "taken" as working folder, so the relative study name resolves there. The reopened
  // grid and cells must equal the first run's.
  const ToolRun reopened = RunTool(Batch, {"--study", "quorvel-study.json", "--format", "json"}, taken, Environment());
  EXPECT_EQ(reopened.exitStatus, 0) << reopened.errors.toStdString();
  EXPECT_EQ(JsonOf(reopened.output)["grid"], json["grid"]);
  EXPECT_EQ(JsonOf(reopened.output)["cells"], json["cells"]);

  QProcessEnvironment environment = Environment();
  // Puts the built binary's folder first in PATH, so the quorvel-batch named in reproduce.txt is
  // this build.
  environment.insert("PATH", QFileInfo(Batch).absolutePath() + ":" + environment.value("PATH"));
  // The reproduced command writes study.pdf in "taken", its working folder, as the later
  // comparison expects.
  const ToolRun again = RunTool(QStringLiteral("sh"), {"reproduce.txt"}, taken, environment);
  ASSERT_EQ(again.exitStatus, 0) << again.errors.toStdString();
  EXPECT_TRUE(again.errors.isEmpty()) << again.errors.toStdString();
  const QString first = PdfText(Path("study.pdf"));
  // Keeps two empty extractions from passing as equal.
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(PdfText(taken + "/study.pdf"), first);
}

TEST_F(ReportRun, HtmlIsSelfContainedWellFormedAndHoldsTheSameFigures) {
  const QJsonObject json = RunWithReport(StudyOptions, "study.html");
  const QByteArray html = Contents(Path("study.html"));
  const std::optional<QString> text = HtmlText(html);
  ASSERT_TRUE(text);
  ExpectHoldsFigures(*text, FiguresOf(json, "."));
  // Nothing runs and nothing is fetched: no script, no link or source to
  // follow; the charts are drawn in the file.
  for (const char* outside : {"<script", "src=", "href=", "@import", "url("}) {
    EXPECT_FALSE(html.contains(outside)) << outside;
  }
  EXPECT_TRUE(html.contains("<svg")) << "no chart drawn";
  EXPECT_TRUE(html.contains("name=\"viewport\"")) << "not made for a phone's width";
  // The appendix shows the study file and the command as text.
  EXPECT_TRUE(text->contains("\"quorvel_study\": 1"));
  EXPECT_TRUE(text->contains("quorvel-batch --study quorvel-study.json"));
}

// Both report kinds are written under a comma locale and must show the JSON figures with the
// comma.
TEST_F(ReportRun, CommaLocaleWritesItsFiguresWithTheComma) {
  const QJsonObject json = RunWithReport(StudyOptions, "komma.pdf", QStringLiteral("de_DE.UTF-8"));
  // Stops with a clear message if the run did not use the comma; the comma checks below would be
  // meaningless otherwise.
  ASSERT_TRUE(json["grid"].toArray()[1].toArray()[1].toString().contains(',')) << "the run is not a comma run";
  const QString text = PdfText(Path("komma.pdf"));
  ExpectHoldsFigures(text, FiguresOf(json, ","));
  // The HTML comes from a second run whose JSON is discarded. It is checked against the first
  // run's figures, so this relies on both runs giving the same figures.
  const std::optional<QString> html = [&] {
    RunWithReport(StudyOptions, "komma.html", QStringLiteral("de_DE.UTF-8"));
    return HtmlText(Contents(Path("komma.html")));
  }();
  ASSERT_TRUE(html);
  ExpectHoldsFigures(*html, FiguresOf(json, ","));
}

// The page a chart is on is drawn, and its chart spans most of the page's
// width: not a thumbnail. The curves are the only saturated colour there.
TEST_F(ReportRun, RenderedPagesAreDrawnAndTheChartFillsTheTextWidth) {
  RunWithReport(StudyOptions, "study.pdf");
  // Renders every page at 50 dpi to page-N.png files in the test folder. At 50 dpi an A4 page is
  // about 413 pixels wide.
  const ToolRun render = RunTool(QStringLiteral("pdftoppm"), {"-r", "50", "-png", Path("study.pdf"), Path("page")});
  ASSERT_EQ(render.exitStatus, 0) << render.errors.toStdString();
  const QStringList pages = QDir(folder_.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
  // Two to four pages are expected for these options.
  ASSERT_GE(pages.size(), 2);
  EXPECT_LE(pages.size(), 4);
  double widestColour = 0;
  for (const QString& name : pages) {
    const QImage page(Path(name));
    ASSERT_FALSE(page.isNull());
    // inked counts dark pixels. left and right bound the strongly coloured pixels, starting empty
    // (left past the edge, right at -1).
    int inked = 0, left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor pixel = page.pixelColor(x, y);
        if (pixel.lightness() < 128) ++inked;
        // Saturation above 150 and value above 80 keeps strong colours and leaves out grey, black
        // and white.
        if (pixel.hsvSaturation() > 150 && pixel.value() > 80) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    // At least one pixel in 200 must be dark, or the page counts as blank.
    EXPECT_GT(inked, page.width() * page.height() / 200) << name.toStdString() << " is blank";
    // right >= left only when a coloured pixel was found. The widest span on any page is kept as a
    // share of the width.
    if (right >= left) widestColour = std::max(widestColour, double(right - left + 1) / page.width());
  }
  // Over 0.6 of the width, which is about 248 of 413 pixels at this resolution.
  EXPECT_GT(widestColour, 0.6) << "the chart covers " << widestColour << " of the page's width";
}

TEST_F(ReportRun, ReportThatCannotBeWrittenIsAnErrorAndLeavesTheFileThereWhole) {
  const QString html = Path("kept.html");
  // A first run with no options writes a full report, which must be over 4096 bytes so it cannot
  // fit under the two-block limit below.
  RunWithReport({}, "kept.html");
  const QByteArray before = Contents(html);
  ASSERT_GT(before.size(), 4096);
  // A file size limit of a few blocks: the report is cut short in writing.
  QProcessEnvironment environment = Environment();
  // trap '' XFSZ ignores the signal, so an oversized write fails with an error instead of killing
  // the process. exec makes the exit status the program's own. $0 and $1 are the binary and the
  // report path.
  const ToolRun cut = RunTool(QStringLiteral("sh"),
                              {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" --trials 20 --report \"$1\"", Batch, html},
                              {}, environment);
  // The expected outcome is exit status 2 and one line on standard error, naming the path and
  // saying it cannot be written.
  EXPECT_EQ(cut.exitStatus, 2);
  EXPECT_TRUE(cut.errors.startsWith("quorvel-batch: " + html.toUtf8() + ": cannot be written: "))
      << cut.errors.toStdString();
  EXPECT_EQ(cut.errors.count('\n'), 1);
  // The earlier report must still be there byte for byte.
  EXPECT_EQ(Contents(html), before);
}

// The maps and the field units, when asked, as the JSON output has them.
TEST_F(ReportRun, MapsAndFieldUnitsAsTheJsonHasThem) {
  // The options have two map means and two ratios, plus field rates, so the map and unit sections
  // appear.
  const QStringList options{"--target-power", "80",       "--precision-trials", "500",   "--curve",
                            "20:400:20",      "--map-effects", "10:90:20",      "--mean", "0.74",
                            "--var",          "1.9",      "--map-means",        "0.3,0.74", "--map-ratios",
                            "1.5,2.6",        "--hauls-per-day", "1.4",         "--cost-per-day", "1250.50"};
  const QJsonObject json = RunWithReport(options, "maps.pdf");
  const QString text = PdfText(Path("maps.pdf")).simplified();
  for (const char* heading : {"Which reductions each trial size can detect",
                              "How the trial size moves with the bycatch rate and its clumping",
                              "The trial in days, cost and animals"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  }
  // Each reached answer is built as the row the PDF should show: reduction, hauls, days, cost and
  // the two animal counts. Answers that were not reached are skipped.
  for (const QJsonValue& value : json["target_power"].toObject()["results"].toArray()) {
    const QJsonObject answer = value.toObject();
    if (!answer["reached"].toBool()) continue;
    // Reduction, hauls, days, cost every digit, animals to a tenth.
    const std::string row = std::to_string(answer["effect"].toInt()) + " % " + std::to_string(answer["hauls"].toInt()) +
                            " " + std::to_string(answer["days"].toInt()) + " " +
                            QJsonDocument(QJsonArray{answer["cost"]}).toJson(QJsonDocument::Compact).mid(1).chopped(1).toStdString() +
                            " " + FixedText(answer["animals_control"].toDouble(), NumberFormat{}) + " " +
                            FixedText(answer["animals_modified"].toDouble(), NumberFormat{});
    EXPECT_TRUE(text.contains(QString::fromStdString(row))) << "missing: " << row;
  }
  const QJsonArray rows = json["rate_map"].toArray();
  // 2 means times 2 ratios gives 4 rows.
  ASSERT_EQ(rows.size(), 4);
  for (const QJsonValue& value : rows) {
    std::string row;
    for (const QJsonValue& result : value.toObject()["results"].toArray()) {
      // The hauls of a row are joined with spaces, and a null hauls is written "not reached".
      row += (row.empty() ? "" : " ") + (result["hauls"].isNull() ? std::string("not reached")
                                                                     : std::to_string(result["hauls"].toInt()));
    }
    EXPECT_TRUE(text.contains(QString::fromStdString(row))) << "missing: " << row;
  }
  // The reproduced command asks for the same maps and units.
  QDir(folder_.path()).mkdir("taken");
  // The embedded reproduce.txt is read straight from the detached files.
  ASSERT_EQ(RunTool(QStringLiteral("pdfdetach"), {"-saveall", Path("maps.pdf")}, Path("taken")).exitStatus, 0);
  const QByteArray command = Contents(Path("taken/reproduce.txt"));
  // The options come in the program's own order, not the order given, and the cost is written
  // without its trailing zero as 1250.5.
  EXPECT_TRUE(command.contains("--mean 0.74 --var 1.9 --target-power 80 --curve 20:400:20 --precision-trials 500 "
                               "--map-effects 10:90:20 --map-means 0.3,0.74 --map-ratios 1.5,2.6 --hauls-per-day 1.4 "
                               "--cost-per-day 1250.5"))
      << command.toStdString();
}

// Refused before anything runs, in the process: no report is drawn.
TEST_F(ReportRun, ReportNamesThatCannotBeUsedAreUsageErrors) {
  // A folder whose name ends in .pdf passes the name check and is then refused as not a regular
  // file.
  QDir(folder_.path()).mkdir("folder.pdf");
  const std::string study = Path("s.json").toStdString();
  ASSERT_TRUE(QFile(Path("s.json")).open(QIODevice::WriteOnly));
  // The same path given twice. It must not exist afterwards, since the refusal comes before any
  // report is written.
  const std::string kept = Path("kept.pdf").toStdString();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--report", "study.txt"}, "--report takes a name ending in .pdf or .html, not 'study.txt'"},
      {{"--report", ""}, "--report takes a file name, not an empty text"},
      {{"--report=study"}, "--report takes a name ending in .pdf or .html, not 'study'"},
      {{"--report", Path("folder.pdf").toStdString()},
       Path("folder.pdf").toStdString() + ": cannot be written: it is a folder, not a regular file"},
      {{"--report", Path("no/such/folder/r.pdf").toStdString()},
       Path("no/such/folder/r.pdf").toStdString() + ": cannot be written: "},
      {{"--study-name", "Fleet"}, "--study-name needs --report"},
      {{"--report", kept, "--report", kept}, "--report is given more than once"},
  };
  for (const Case& refused : cases) {
    // The pointers come from strings in refused.arguments, which outlive this loop pass.
    std::vector<const char*> argv{"quorvel-batch"};
    for (const std::string& argument : refused.arguments) argv.push_back(argument.c_str());
    // The program is run in the process, with the default number format.
    const batch::BatchOutcome outcome =
        batch::RunBatchProgram(batch::ArgumentsAsGiven(static_cast<int>(argv.size()), argv.data()), NumberFormat{});
    // The expected outcome is a usage exit, a message starting with the program name, and no
    // output.
    EXPECT_EQ(outcome.exitStatus, batch::ExitUsage) << refused.message;
    EXPECT_TRUE(outcome.usageError.starts_with("quorvel-batch: " + refused.message)) << outcome.usageError;
    EXPECT_TRUE(outcome.output.empty());
  }
  EXPECT_FALSE(QFile::exists(Path("kept.pdf")));
}

TEST_F(ReportRun, ReportIsNotAllowedInAScenarioLine) {
  const QString lines = Path("lines.jsonl");
  QFile file(lines);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // There are two scenario lines, each with a member refused in scenarios. Each gets its own
  // usage_error line under its id, so the first refusal does not stop the second.
  file.write("{\"id\": 1, \"report\": \"r.pdf\"}\n{\"id\": 2, \"study_name\": \"x\"}\n");
  file.close();
  const std::string name = lines.toStdString();
  std::vector<const char*> argv{"quorvel-batch", "--scenarios", name.c_str()};
  const batch::BatchOutcome outcome =
      batch::RunBatchProgram(batch::ArgumentsAsGiven(static_cast<int>(argv.size()), argv.data()), NumberFormat{});
  EXPECT_EQ(outcome.output,
            "{\"id\": 1, \"usage_error\": \"member 'report' is not allowed in a scenario line\"}\n"
            "{\"id\": 2, \"usage_error\": \"member 'study_name' is not allowed in a scenario line\"}\n");
  // No report is written for the refused line.
  EXPECT_FALSE(QFile::exists(Path("r.pdf")));
}

}  // namespace
}  // namespace quorvel::report::test
