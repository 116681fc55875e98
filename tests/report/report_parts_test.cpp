// SPDX-License-Identifier: GPL-3.0-or-later
// The report's parts: the chart layout, the command line it carries, what
// it says in which order, and the HTML and PDF writers.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "io/cell_forms.h"
#include "io/window_state.h"
#include "model/headless_program.h"
#include "report/chart.h"
#include "report/html_report.h"
#include "report/pdf_report.h"
#include "report/report_contents.h"
#include "report/report_file.h"
#include "report/reproduce_command.h"
#include "report_reading.h"

namespace quorvel::report {
namespace {

// The series' line: of its colour, the one with the most points (the
// legend's sample has two).
const PolyLine* LineOfColour(const Picture& picture, Rgb colour) {
  // Only a strictly longer line replaces the one found, so a tie keeps the first. The result is
  // nullptr when no line has that colour.
  const PolyLine* longest = nullptr;
  for (const Mark& mark : picture.marks) {
    const auto* line = std::get_if<PolyLine>(&mark);
    if (line && line->stroke.colour == colour && (!longest || line->points.size() > longest->points.size())) {
      longest = line;
    }
  }
  return longest;
}

// Band edges default to empty, so a series without them has no band.
ChartSeries Series(std::string name, std::vector<ChartPoint> line, std::vector<ChartPoint> low = {},
                   std::vector<ChartPoint> high = {}) {
  ChartSeries series;
  series.name = std::move(name);
  series.line = std::move(line);
  series.bandLow = std::move(low);
  series.bandHigh = std::move(high);
  return series;
}

TEST(ReportChart, DataCornersMeetThePlotsCornersAndThePlotUsesTheWidth) {
  Chart chart;
  chart.x = {"hauls", 0, 1000, 200};
  chart.y = {"power", 0, 100, 20};
  chart.series.push_back(Series("30 %", {{0, 0}, {500, 50}, {1000, 100}}));
  // A width of 480 gives a height of 240, half the width, as 300 gives 150 in the SVG below.
  const Picture picture = LayOut(chart, 480);
  EXPECT_EQ(picture.width, 480);
  EXPECT_EQ(picture.height, 240);
  const PolyLine* line = LineOfColour(picture, SeriesColour(0));
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->points.size(), 3u);
  // The data corners (0,0) and (1000,100) land exactly on the plot corners, and 500 lands halfway
  // across, so the axes map linearly without padding.
  EXPECT_DOUBLE_EQ(line->points[0].x, picture.plotLeft);
  EXPECT_DOUBLE_EQ(line->points[0].y, picture.plotBottom);
  EXPECT_DOUBLE_EQ(line->points[1].x, (picture.plotLeft + picture.plotRight) / 2);
  EXPECT_DOUBLE_EQ(line->points[2].x, picture.plotRight);
  EXPECT_DOUBLE_EQ(line->points[2].y, picture.plotTop);
  // The plot spans more than 408 of the 480 units.
  EXPECT_GT(picture.plotRight - picture.plotLeft, 0.85 * picture.width);
}

TEST(ReportChart, StepsBandsGuidesAndMarks) {
  Chart chart;
  chart.x = {"hauls", 0, 100, 20};
  chart.y = {"share", 0, 100, 20};
  // The step series goes from (20,10) to (60,80) and has a mark at (60,80).
  ChartSeries steps = Series("50 %", {{20, 10}, {60, 80}});
  steps.steps = true;
  steps.marks = {{60, 80}};
  const ChartSeries banded = Series("70 %", {{0, 10}, {100, 90}}, {{0, 5}, {100, 85}}, {{0, 15}, {100, 95}});
  chart.series = {steps, banded};
  chart.guides = {{80, "target 80 %"}};
  const Picture picture = LayOut(chart, 400);
  // The staircase: level to the next answer, then up, then level to the end.
  const PolyLine* staircase = LineOfColour(picture, SeriesColour(0));
  ASSERT_NE(staircase, nullptr);
  // Four points: (20,10), level to x 60, up to 80, then level to the plot's right edge.
  ASSERT_EQ(staircase->points.size(), 4u);
  EXPECT_DOUBLE_EQ(staircase->points[1].y, staircase->points[0].y);
  EXPECT_DOUBLE_EQ(staircase->points[2].x, staircase->points[1].x);
  EXPECT_DOUBLE_EQ(staircase->points[3].x, picture.plotRight);
  // Only the type of the object passed is used, through decltype, to count marks holding that
  // alternative.
  const auto count = [&](auto kind) {
    return std::count_if(picture.marks.begin(), picture.marks.end(),
                         [](const Mark& mark) { return std::holds_alternative<decltype(kind)>(mark); });
  };
  EXPECT_EQ(count(Area{}), 1);  // the one band, four corners
  EXPECT_EQ(count(Dot{}), 1);
  // The guide at 80 must be a dashed two-point line spanning the whole plot width.
  const bool dashedGuide = std::any_of(picture.marks.begin(), picture.marks.end(), [&](const Mark& mark) {
    const auto* line = std::get_if<PolyLine>(&mark);
    return line && line->stroke.dashed && line->points.size() == 2 && line->points[0].x == picture.plotLeft &&
           line->points[1].x == picture.plotRight;
  });
  EXPECT_TRUE(dashedGuide);
}

TEST(ReportChart, AxisFiguresAndSvgText) {
  // Whole numbers lose their decimals, 0.5 takes the given separator, and 1500 has no grouping.
  const std::vector<std::tuple<double, std::string, std::string>> cases{
      {0, ".", "0"}, {20, ",", "20"}, {0.5, ",", "0,5"}, {2.25, "\u066B", "2\u066B25"}, {1500, ".", "1500"}};
  for (const auto& [value, separator, text] : cases) EXPECT_EQ(AxisFigure(value, separator), text) << value;

  Chart chart;
  // The markup characters in the title must be escaped once in the SVG text, & included.
  chart.title = "Power <of> \"A & B\"";
  const std::string svg = SvgOf(LayOut(chart, 300), chart.title);
  // Even a chart without series lays out to a 300 by 150 viewBox.
  EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 300 150\""));
  EXPECT_NE(svg.find(">Power &lt;of&gt; &quot;A &amp; B&quot;</text>"), std::string::npos) << svg;
}

// Each square takes the colour of its power, and the level's line runs
// under the least square of each column that reaches it.
TEST(ReportChart, HeatMapSquaresAndTheLevelsLine) {
  Chart chart;
  chart.x = {"hauls", 0, 60, 20};
  chart.y = {"reduction", 0, 100, 20};
  HeatMap map;
  map.columns = {10, 30, 50};
  map.rows = {25, 75};
  // Values are indexed [column][row]; for example, column 30 at row 75 holds 85.
  map.values = {{10.0, 40.0}, {30.0, 85.0}, {90.0, 100.0}};
  map.level = 80;
  map.levelLabel = "target 80 %";
  chart.heatMap = map;
  const Picture picture = LayOut(chart, 400);
  // Maps a data point to picture coordinates on the axes (x over 0..60, y over 0..100, flipped
  // since picture y grows downward). It returns the colour of the four-corner area that strictly
  // holds the point, skipping areas that begin left of the plot.
  const auto squareColourAt = [&](ChartPoint value) -> std::optional<Rgb> {
    const double x = picture.plotLeft + value.x / 60 * (picture.plotRight - picture.plotLeft);
    const double y = picture.plotBottom - value.y / 100 * (picture.plotBottom - picture.plotTop);
    for (const Mark& mark : picture.marks) {
      const auto* area = std::get_if<Area>(&mark);
      if (!area || area->points.size() != 4) continue;
      const auto [low, high] = std::minmax({area->points[0].x, area->points[2].x});
      const auto [top, bottom] = std::minmax({area->points[0].y, area->points[2].y});
      if (x > low && x < high && y > top && y < bottom && low >= picture.plotLeft) return area->colour;
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 2; ++j) {
      // Each square's colour must be HeatColour of its own value.
      EXPECT_EQ(squareColourAt({map.columns[i], map.rows[j]}), HeatColour(*map.values[i][j])) << i << "," << j;
    }
  }
  // The two ends of the colour scale are pinned to fixed colours.
  EXPECT_EQ(HeatColour(0), (Rgb{0xf7, 0xfb, 0xff}));
  EXPECT_EQ(HeatColour(100), (Rgb{0x08, 0x30, 0x6b}));
  const PolyLine* level = LineOfColour(picture, Rgb{0xD5, 0x5E, 0x00});
  ASSERT_NE(level, nullptr);
  // Two points per column, three columns. Column 10 has 10 and 40, so none reaches 80 and the line
  // runs at 100. Column 30 has 30 and 85, so it runs between rows 25 and 75, at 50. Column 50 has
  // 90 at row 25, so it runs at 0.
  ASSERT_EQ(level->points.size(), 6u);
  const auto yOf = [&](double value) { return picture.plotBottom - value / 100 * (picture.plotBottom - picture.plotTop); };
  EXPECT_DOUBLE_EQ(level->points[0].y, yOf(100));  // none reaches: over the top
  EXPECT_DOUBLE_EQ(level->points[2].y, yOf(50));   // between the rows
  EXPECT_DOUBLE_EQ(level->points[4].y, yOf(0));    // the lowest row reaches
}

TEST(ReproduceCommand, QuotesWhatAShellWouldSplit) {
  // Plain names and ranges stay bare. An empty text, a space, $, ; or a quote forces single
  // quotes, and an inner quote becomes '\''.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"study.pdf", "study.pdf"},   {"Untitled study", "'Untitled study'"}, {"it's", "'it'\\''s'"},
      {"", "''"},                   {"$HOME", "'$HOME'"},                   {"20:600:20", "20:600:20"},
      {"a;rm -rf x", "'a;rm -rf x'"}};
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(ShellQuoted(argument), quoted) << argument;

  ReproduceRequest request;
  request.studyName = "Fleet 2026";
  request.reportName = "fleet.pdf";
  // With only a name and a report, both follow the study and the line ends in a newline.
  EXPECT_EQ(ReproduceCommand(request),
            "quorvel-batch --study quorvel-study.json --study-name 'Fleet 2026' --report fleet.pdf\n");
  request.mean = "0.74";
  request.variance = "1.9";
  request.runs = 3;
  request.targetPower = "80.5";
  request.curve = "20:600:20";
  request.precisionTrials = 1000;
  request.maxHauls = 5000;
  // The options come in a fixed order (mean, var, runs, target power, curve, precision trials, max
  // hauls), whatever order the request was filled in.
  EXPECT_EQ(ReproduceCommand(request),
            "quorvel-batch --study quorvel-study.json --mean 0.74 --var 1.9 --runs 3 --target-power 80.5 --curve "
            "20:600:20 --precision-trials 1000 --max-hauls 5000 --study-name 'Fleet 2026' --report fleet.pdf\n");
}

// The command follows from what the report was computed with, whichever
// program asked: each part of the study as its option, defaults left out.
TEST(ReproduceCommand, OptionsFollowFromTheStudyAsked) {
  PowerRecords records;
  const DataOrigin typed;
  const DataOrigin fromFile{DataOrigin::Kind::ObserverFile, "fleet 2026.csv", std::string(64, 'a'), "", ""};
  const DataOrigin fromMean{DataOrigin::Kind::MeanAndVariance, "", "", "0.74", "1.9"};
  // The typed "1.40" and "1250.50" show up as 1.4 and 1250.5 in the expected options.
  const FieldRates rates{*PlainDecimalDigits("1.40"), PlainDecimalDigits("1250.50")};
  // Starts each request from the shared records and applies the case's own changes.
  const auto study = [&records](std::function<void(PowerStudyRequest&)> ask) {
    PowerStudyRequest request;
    request.records = records;
    ask(request);
    return request;
  };
  // 500 trials at 80 % power. A largest size of 0 gives "--curve auto", while 601 gives "auto:601"
  // and "--max-hauls 601".
  const auto windowCurves = [](std::int32_t largest) {
    return [largest](PowerStudyRequest& request) {
      request = TargetAndCurves(request.records, 500, TargetPower(80.0), largest);
    };
  };
  const struct {
    const char* name;
    PowerStudyRequest asked;
    std::optional<FieldRates> rates;
    DataOrigin origin;
    std::int32_t runs;
    std::string options;  // between the study and --report
  } cases[] = {
      {"nothing asked", study([](PowerStudyRequest&) {}), rates, typed, 1, ""},
      {"runs and a data set from mean and variance", study([](PowerStudyRequest&) {}), std::nullopt, fromMean, 2,
       " --mean 0.74 --var 1.9 --runs 2"},
      {"the window's curves", study(windowCurves(0)), std::nullopt, typed, 1,
       " --target-power 80 --curve auto --precision-trials 500"},
      {"the window's curves to a largest size", study(windowCurves(601)), std::nullopt, typed, 1,
       " --target-power 80 --curve auto:601 --precision-trials 500 --max-hauls 601"},
      {"a listed curve at the default trials with its map",
       study([](PowerStudyRequest& request) {
         // The sizes 20, 40 and 60 are written as the range 20:60:20. The default trials are not
         // written.
         request.curve = ListedCurve{{20, 40, 60}};
         request.map = MapRequest{{10, 30, 50}, {20, 40, 60}};
       }),
       std::nullopt, typed, 1, " --curve 20:60:20 --map-effects 10:50:20"},
      {"a map of its own sizes, one reduction",
       study([](PowerStudyRequest& request) {
         // 20000 trials are not written, a single reduction 25 becomes 25:25:1, and the rate map's
         // texts stay as given, ".5" included.
         request = TargetAndCurves(request.records, 20000, TargetPower(90.5), 0);
         request.map = MapRequest{{25}, {100}};
         request.rateMap = RateMapAxes{{"0.3", ".5"}, {"1.5", "2.6"}};
         request.dataUncertainty = DataUncertaintyRequest{200, false};
       }),
       rates, fromFile, 1,
       " --target-power 90.5 --curve auto --data-uncertainty 200 --map-effects 25:25:1 --map-sizes 100:100:2 "
       "--map-means 0.3,.5 --map-ratios 1.5,2.6 --hauls-per-day 1.4 --cost-per-day 1250.5"},
  };
  for (const auto& c : cases) {
    ReproduceRequest request = ReproduceRequestOf(c.asked, c.rates, c.origin, c.runs);
    request.reportName = "r.pdf";
    // Every case shares the head and the tail. Only an observer-file origin adds a comment line
    // above the command naming the file.
    const std::string line = "quorvel-batch --study quorvel-study.json" + c.options + " --report r.pdf\n";
    const std::string above =
        c.origin.kind == DataOrigin::Kind::ObserverFile
            ? "# The data came from fleet 2026.csv; the study holds the counts it gave.\n"
            : "";
    EXPECT_EQ(ReproduceCommand(request), above + line) << c.name;
  }
}

TEST(ReportFile, KindByTheNamesEnding) {
  const std::vector<std::pair<QString, std::optional<ReportKind>>> cases{
      {"study.pdf", ReportKind::Pdf}, {"a/b/STUDY.PDF", ReportKind::Pdf}, {"study.html", ReportKind::Html},
      {"x.HtMl", ReportKind::Html},   {"study.htm", std::nullopt},        {"study.pdf.txt", std::nullopt},
      {"pdf", std::nullopt},          {"", std::nullopt}};
  // The ending is matched regardless of case and after any folders. .htm, .pdf.txt, a bare "pdf"
  // and an empty name give no kind.
  for (const auto& [name, kind] : cases) EXPECT_EQ(ReportKindOf(name), kind) << name.toStdString();
}

// A run of the default data in the process, and what a report on it holds.
class ReportOfARun : public ::testing::Test {
 protected:
  // Each call makes a fresh program with 100 trials, sets up the grid before running it, and fixes
  // the date. withTarget adds a 300-trial study aiming at 80.5 % with a curve of 10 sizes. Its
  // value() call ends the test at once if the study fails.
  ReportSources Sources(bool withTarget, const NumberFormat& format = {}) {
    program_ = std::make_unique<HeadlessProgram>(format);
    Model& model = program_->model;
    program_->fields.SetText(Field::NofTrialsEdit, "100");
    model.SetUpGrid();
    model.RunTrialButtonClick();
    ReportSources sources;
    sources.date = "2027-01-15";
    sources.format = format;
    sources.window = io::ReadWindowState(program_->fields, {});
    sources.data = model.data;
    sources.settings = model.settings;
    sources.test = program_->fields.TestIndex();
    sources.power.cells = io::ShownCells(model.cellOutcomes);
    sources.study = files::CaptureStudy(program_->fields);
    sources.reproduce = "quorvel-batch --study quorvel-study.json --report r.pdf\n";
    if (withTarget) {
      PowerStudyRequest request;
      request.records = {model.data, model.settings, sources.test};
      request.trials = 300;
      request.target = TargetRequest{TargetPower(80.5), 2000};
      request.curve = ListedCurve{CurveSizes(20, 200, 20)};
      PowerStudyResult result = RunPowerStudy(request).value();
      // Marking both as asked is what brings in their report sections.
      sources.power.targetAsked = sources.power.curveAsked = true;
      sources.power.target = result.target;
      sources.power.curve = result.curve;
    }
    return sources;
  }

  static std::vector<std::string> Headings(const Document& document) {
    std::vector<std::string> headings;
    for (const Section& section : document.sections) headings.push_back(section.heading);
    return headings;
  }

  // Kept by the fixture, so the program lives until the test ends.
  std::unique_ptr<HeadlessProgram> program_;
};

TEST_F(ReportOfARun, SectionsComeInTheirOrderAndOnlyWhenComputed) {
  // With no target or curve, only the five sections below appear, and the appendix comes last.
  const Document gridOnly = BuildReport(Sources(false));
  EXPECT_EQ(Headings(gridOnly), (std::vector<std::string>{"The data", "The settings", "Power of each trial size",
                                                          "Methods", "Appendix: the study"}));
  EXPECT_EQ(gridOnly.title, "Untitled study");
  EXPECT_EQ(gridOnly.question, "How likely is a trial of 60, 120, 240 or 480 hauls to show a reduction of 30, 50, "
                               "70 or 90 % of the bycatch by the lower 95 % confidence limit test?");
  EXPECT_TRUE(gridOnly.sections.back().appendix);

  // The comma format shows in the heading and the question as "80,5 %", and the study name
  // replaces "Untitled study".
  ReportSources sources = Sources(true, NumberFormat{","});
  sources.studyName = "Fleet";
  const Document full = BuildReport(sources);
  EXPECT_EQ(Headings(full),
            (std::vector<std::string>{"The data", "The settings", "Power of each trial size",
                                      "Trial size for 80,5 % power", "Power against trial size", "Methods",
                                      "Appendix: the study"}));
  EXPECT_EQ(full.title, "Fleet");
  EXPECT_EQ(full.question, "How many hauls must a trial have so that a reduction of 30, 50, 70 or 90 % of the "
                           "bycatch passes the lower 95 % confidence limit test with 80,5 % power?");
  EXPECT_EQ(full.studyJson, files::StudyJson(sources.study).toStdString());
  // Section 4 is "Power against trial size". Its chart has a series per reduction (4), 10 points
  // each, one guide at 80.5 and the comma separator.
  const auto& curves = full.sections[4].blocks;
  ASSERT_TRUE(std::holds_alternative<Chart>(curves.front()));
  const Chart& chart = std::get<Chart>(curves.front());
  EXPECT_EQ(chart.series.size(), 4u);
  EXPECT_EQ(chart.series[0].line.size(), 10u);  // 20 to 200 by 20
  ASSERT_EQ(chart.guides.size(), 1u);
  EXPECT_EQ(chart.guides[0].y, 80.5);
  EXPECT_EQ(chart.decimalSeparator, ",");
}

TEST_F(ReportOfARun, DataFromAnObserverFileOrFromMeanAndVarianceSaySo) {
  ReportSources sources = Sources(false);
  sources.origin = {DataOrigin::Kind::ObserverFile, "fleet.csv", std::string(64, 'a'), "", ""};
  const Document fromFile = BuildReport(sources);
  // Returns "(none)" for an absent label, so absence can be compared as a value.
  const auto fact = [](const Document& document, const std::string& label) {
    for (const auto& [name, value] : document.facts) {
      if (name == label) return value;
    }
    return std::string("(none)");
  };
  EXPECT_EQ(fact(fromFile, "Observer data"), "fleet.csv");
  EXPECT_EQ(fact(fromFile, "SHA-256 of the data file"), std::string(64, 'a'));
  // The observer-file origin adds the file name, its hash and the program's name as facts.
  EXPECT_EQ(fact(fromFile, "Program"), "Quorvel 1.0.0");

  // A mean-and-variance origin gives no Observer data fact. It is described instead in the first
  // paragraph of "The data".
  sources.origin = {DataOrigin::Kind::MeanAndVariance, "", "", "0.5", "5"};
  const Document built = BuildReport(sources);
  EXPECT_EQ(fact(built, "Observer data"), "(none)");
  const auto& origin = std::get<Paragraph>(built.sections[0].blocks.front()).text;
  EXPECT_NE(origin.find("mean catch per haul of 0.5 and a variance of 5"), std::string::npos) << origin;
  EXPECT_NE(origin.find("whose mean and variance are the ones shown"), std::string::npos) << origin;
}

TEST_F(ReportOfARun, HtmlAndPdfOfTheSameDocument) {
  const Document document = BuildReport(Sources(true));
  const std::string html = HtmlReport(document);
  const std::optional<QString> text = test::HtmlText(QByteArray::fromStdString(html));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->contains(QString::fromStdString(document.question)));
  EXPECT_EQ(std::count(html.begin(), html.end(), '\n') > 0, true);
  std::size_t charts = 0;
  // Counts "<svg" openings: this document has exactly one chart.
  for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
  EXPECT_EQ(charts, 1u);

  const QByteArray pdf = PdfReport(document);
  // Checks the PDF's header and its end marker.
  EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // ReportBytes for HTML gives the same bytes as HtmlReport.
  EXPECT_EQ(ReportBytes(document, ReportKind::Html), QByteArray::fromStdString(html));
}

// The data uncertainty as the engine computes it, stated as it stands:
// the assurance sizes in the table, each resample's answer on the chart.
TEST_F(ReportOfARun, DataUncertaintyTableAndAssuranceCurves) {
  ReportSources sources = Sources(true);
  UncertaintyRequest request;
  request.data = sources.data;
  request.settings = sources.settings;
  request.test = sources.test;
  // 8 resamples, an 80 % target, 200 trials and at most 2000 hauls.
  request.resamples = 8;
  request.target = 80;
  request.trials = 200;
  request.maxHauls = 2000;
  const UncertaintyResult result = ComputeDataUncertainty(request).value();
  ASSERT_TRUE(result.error.empty()) << result.error;
  sources.power.dataUncertaintyAsked = true;
  sources.power.dataUncertainty = DataUncertaintyReport{8, 200, 2000, result};
  const Document document = BuildReport(sources);
  // The uncertainty section appears, and the curve section is renamed to include assurance.
  EXPECT_EQ(Headings(document),
            (std::vector<std::string>{"The data", "The settings", "Power of each trial size", "Trial size for 80.5 % power",
                                      "How sure the trial size is, given the data",
                                      "Power and assurance against trial size", "Methods", "Appendix: the study"}));
  const Table* table = nullptr;
  // The loop keeps the last table found in the section.
  for (const Block& block : document.sections[4].blocks) {
    if (const auto* found = std::get_if<Table>(&block)) table = found;
  }
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const UncertaintyFigures& figures = result.reductions[i].figures;
    const auto size = [](const std::optional<std::int32_t>& hauls) { return hauls ? std::to_string(*hauls) : "not reached"; };
    // Columns 2 to 4 hold haulsAt[1] to haulsAt[3] per reduction, and column 6 reads as "7 of 8"
    // for 7 reached of 8 evaluable.
    EXPECT_EQ(table->rows[i][2], size(figures.haulsAt[1]));
    EXPECT_EQ(table->rows[i][3], size(figures.haulsAt[2]));
    EXPECT_EQ(table->rows[i][4], size(figures.haulsAt[3]));
    EXPECT_EQ(table->rows[i][6], std::to_string(figures.reached) + " of " + std::to_string(figures.evaluable));
  }
  const auto& charts = document.sections[5].blocks;
  ASSERT_EQ(std::count_if(charts.begin(), charts.end(), [](const Block& block) { return std::holds_alternative<Chart>(block); }),
            2);
  // The assurance chart is the section's third block.
  const Chart& assurance = std::get<Chart>(charts[2]);
  ASSERT_EQ(assurance.series.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::vector<AssuranceStep> steps = AssuranceCurve(result.reductions[i].answers);
    const ChartSeries& series = assurance.series[i];
    EXPECT_TRUE(series.steps);
    ASSERT_EQ(series.line.size(), steps.size() + 1);  // from nought at size 0
    for (std::size_t j = 0; j < steps.size(); ++j) {
      // Point j+1 of the drawn line is step j of AssuranceCurve, after the starting point.
      EXPECT_EQ(series.line[j + 1].x, steps[j].hauls);
      EXPECT_EQ(series.line[j + 1].y, steps[j].assurance);
    }
  }

  // An error of the computation is stated, with nothing drawn for it.
  sources.power.dataUncertainty->result = UncertaintyResult{std::string(UncertaintyNeedsText), {}};
  const Document refused = BuildReport(sources);
  EXPECT_EQ(std::get<Paragraph>(refused.sections[4].blocks.front()).text, std::string(UncertaintyNeedsText) + ".");
  EXPECT_EQ(refused.sections[5].heading, "Power against trial size");
}

TEST(WithSeparator, OnlyThePointIsReplaced) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases{
      {"13.962", ",", "13,962"}, {"17", ",", "17"}, {"0.5", "\u066B", "0\u066B5"}, {"1e-05", ",", "1e-05"}};
  for (const auto& [dotted, separator, text] : cases) {
    EXPECT_EQ(WithSeparator(dotted, NumberFormat{separator}), text) << dotted;
  }
}

}  // namespace
}  // namespace quorvel::report
