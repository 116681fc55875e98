// SPDX-License-Identifier: GPL-3.0-or-later
// The Sensitivity tab of the power curves window: the heat map paints each
// square in the colour of its power, draws the target's contour between the
// squares that reach it and those that do not and tells each square's
// figure on hover; the tab computes the engine's map in the background,
// saves it as a picture that reads alone, and shows the rate x dispersion
// map with the mean and variance the built data sets really have.
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <array>
#include <optional>
#include <vector>

#include "model/fields.h"
#include "model/headless_program.h"
#include "model/model.h"
#include "model/power_engine.h"
#include "model/power_interval.h"
#include "model/power_map.h"
#include "named_control.h"
#include "ui/power_curves_window.h"
#include "ui/power_heat_map.h"
#include "ui/sensitivity_tab.h"

using quorvel::CurvePoint;
using quorvel::PowerEstimate;
using quorvel::PowerMap;
using quorvel::ui::PowerColour;
using quorvel::ui::PowerCurvesWindow;
using quorvel::ui::PowerHeatMap;
using quorvel::ui::SensitivityTab;

namespace {

// Tests the heat map widget on a hand-made PowerMap, and the Sensitivity tab through a
// PowerCurvesWindow over a headless model. Widget tests grab the widget off screen and sample
// pixels inside the rectangles SquareRect reports. Tab tests click named buttons, wait with Ends
// until Computing turns false, and compare the result with a PowerEngine run on the same data and
// settings or with the tab's own texts. After the model changes, Follow must be called before
// MapOutOfDate, RateMapOutOfDate or the recompute button reflect it. FewTrials keeps each computed
// map short, and WaitMilliseconds bounds every wait.
constexpr int FewTrials = 200;
constexpr int WaitMilliseconds = 120000;

// A headless model whose grid is set up on construction; fields and model are references to
// members of headless.
struct FreshProgram {
  quorvel::HeadlessProgram headless;
  quorvel::MemoryFields& fields = headless.fields;
  quorvel::Model& model = headless.model;
  FreshProgram() { model.SetUpGrid(); }
};

// Builds a PowerEstimate from counts: power in percent, e.g. 81 of 100 gives 81.0, with low and
// high from WilsonInterval, whose result is used without a check. trials must be positive.
PowerEstimate Estimate(std::int32_t hauls, std::int32_t successes, std::int32_t trials) {
  PowerEstimate estimate;
  estimate.hauls = hauls;
  estimate.trials = trials;
  estimate.successes = successes;
  estimate.power = 100.0 * successes / trials;
  const auto interval = quorvel::WilsonInterval(successes, trials);
  estimate.low = interval->low;
  estimate.high = interval->high;
  return estimate;
}

// Sizes 100, 200, 300 (rows) by reductions 20, 40, 60, 80 % (columns), 100
// trials each; the size of 200 at 40 % has no figure, only an error.
PowerMap HandMadeMap() {
  // Rows are sizes and columns reductions; -1 marks the square that gets an error in place of an
  // estimate.
  const std::vector<std::vector<int>> successes = {{5, 30, 55, 79}, {10, -1, 81, 95}, {20, 70, 90, 100}};
  PowerMap map;
  map.trials = 100;
  map.percents = {20, 40, 60, 80};
  for (const int percent : map.percents) map.effects.push_back(quorvel::MapEffect(percent));
  for (std::size_t row = 0; row < successes.size(); ++row) {
    CurvePoint point;
    // Rows 0, 1 and 2 become 100, 200 and 300 hauls.
    point.hauls = static_cast<std::int32_t>(100 * (row + 1));
    for (const int s : successes[row]) {
      quorvel::CurveValue value;
      if (s < 0) {
        value.error = "Integer overflow";
      } else {
        value.estimate = Estimate(point.hauls, s, 100);
      }
      point.values.push_back(value);
    }
    map.points.push_back(point);
  }
  // Least reduction reaching 80 % per size: none at 100 hauls (79 is the best), 60 % at 200 (81)
  // and 60 % at 300 (90).
  map.detectable = {std::nullopt, 60, 60};
  return map;
}

// Truncates to whole pixels; callers sample square centres and points on a shared edge.
QColor PixelAt(const QImage& image, const QPointF& point) {
  return image.pixelColor(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

// Whole file contents, or an empty array when the file cannot be opened.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SensitivityTabTest : public QObject {
  Q_OBJECT

 private:
  // True once Computing turns false, polling with events processed for up to WaitMilliseconds;
  // false on timeout, so every caller wraps it in QVERIFY.
  static bool Ends(const SensitivityTab& tab) {
    return QTest::qWaitFor([&tab] { return !tab.Computing(); }, WaitMilliseconds);
  }
  // From, to and step for percents, then for sizes: {30, 90, 20, 20, 100, 40} gives reductions 30,
  // 50, 70 and 90 and sizes 20, 60 and 100.
  static void SetRanges(const PowerCurvesWindow& window, std::array<int, 6> ranges) {
    const char* names[6] = {"MapFromPercent", "MapToPercent", "MapStepPercent",
                            "MapFromSize",    "MapToSize",    "MapStepSize"};
    for (int i = 0; i < 6; ++i) Named<QSpinBox>(window, names[i])->setValue(ranges[i]);
  }

 private slots:
  void ColourScaleRisesWithPower();
  void SquaresHaveTheColourOfTheirPower();
  void ContourPartsTheSquaresThatReachTheTarget();
  void HoverTellsTheFigure();
  void TabComputesTheEnginesMap();
  void RefusedRangesAreTold();
  void MapPictureReadsAlone();
  void RateMapShowsTheBuiltDataSets();
  void CancelKeepsTheLastMap();
  void MapsFollowTheRecords_data();
  void MapsFollowTheRecords();
};

void SensitivityTabTest::ColourScaleRisesWithPower() {
  // Lighter with more power, step by step, so that grey print keeps the order.
  double last = -1;
  for (int percent = 0; percent <= 100; percent += 5) {
    const QColor colour = PowerColour(percent);
    // Luma with the Rec. 601 weights stands in for how light the colour prints in grey.
    const double lightness = 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
    QVERIFY2(lightness > last, qPrintable(QString::number(percent)));
    last = lightness;
  }
  // Powers outside 0 to 100 take the colour of the nearer end.
  QCOMPARE(PowerColour(-3), PowerColour(0));
  QCOMPARE(PowerColour(140), PowerColour(100));
}

void SensitivityTabTest::SquaresHaveTheColourOfTheirPower() {
  PowerHeatMap heatMap;
  // A fixed size large enough that every square is over 20 pixels a side, as checked below.
  heatMap.resize(560, 360);
  const PowerMap map = HandMadeMap();
  heatMap.SetMap(map, 80.0, ".");
  const QImage image = heatMap.grab().toImage();
  for (std::size_t size = 0; size < map.points.size(); ++size) {
    for (std::size_t effect = 0; effect < map.effects.size(); ++effect) {
      const QRectF square = heatMap.SquareRect(size, effect);
      QVERIFY(square.width() > 20 && square.height() > 20);
      const auto& estimate = map.points[size].values[effect].estimate;
      // A square with only an error is painted this fixed light grey.
      const QColor expected = estimate ? PowerColour(estimate->power) : QColor(0xc8, 0xc8, 0xc8);
      QCOMPARE(PixelAt(image, square.center()), expected);
    }
  }
  // The smallest size is the bottom row, the smallest reduction the left column.
  QVERIFY(heatMap.SquareRect(0, 0).top() > heatMap.SquareRect(2, 0).top());
  QVERIFY(heatMap.SquareRect(0, 0).left() < heatMap.SquareRect(0, 3).left());
}

void SensitivityTabTest::ContourPartsTheSquaresThatReachTheTarget() {
  PowerHeatMap heatMap;
  heatMap.resize(560, 360);
  const PowerMap map = HandMadeMap();
  heatMap.SetMap(map, 80.0, ".");
  QVERIFY(!heatMap.Reaches(0, 3));  // 79 of 100
  QVERIFY(heatMap.Reaches(1, 2));   // 81 of 100
  QVERIFY(!heatMap.Reaches(1, 1));  // no figure
  const QImage image = heatMap.grab().toImage();
  // The contour may show in white or in black, so either colour on the edge counts as the line.
  const auto onLine = [](const QColor& colour) { return colour == Qt::white || colour == Qt::black; };
  // Between 60 % and 80 % at 100 hauls both fall short: no line.
  const QRectF shortOfIt = heatMap.SquareRect(0, 2);
  // Sampled on the shared vertical edge, 5 pixels below the centre line.
  QVERIFY(!onLine(PixelAt(image, QPointF(shortOfIt.right(), shortOfIt.center().y() + 5))));
  // Between 40 % (no figure) and 60 % at 200 hauls: the line.
  const QRectF reaches = heatMap.SquareRect(1, 2);
  QVERIFY(onLine(PixelAt(image, QPointF(reaches.left(), reaches.center().y() + 5))));
  // Between 100 and 200 hauls at 80 %: 79 falls short, 95 reaches: the line.
  const QRectF above = heatMap.SquareRect(1, 3);
  // Size row 1 lies above row 0, so its bottom edge borders the 100-haul row.
  QVERIFY(onLine(PixelAt(image, QPointF(above.center().x() + 5, above.bottom()))));
  // Between 200 and 300 hauls at 80 %: both reach: no line.
  const QRectF top = heatMap.SquareRect(2, 3);
  QVERIFY(!onLine(PixelAt(image, QPointF(top.center().x() + 5, top.bottom()))));
}

void SensitivityTabTest::HoverTellsTheFigure() {
  PowerHeatMap heatMap;
  heatMap.resize(560, 360);
  heatMap.SetMap(HandMadeMap(), 80.0, ",");
  const auto interval = quorvel::WilsonInterval(81, 100);
  // One decimal with a comma, as the "," separator given to SetMap makes SquareText write.
  const auto written = [](double value) { return QString::number(value, 'f', 1).replace('.', ','); };
  const QString expected =
      QStringLiteral("200 hauls, 60 %: power 81,0 % (%1 to %2)").arg(written(interval->low), written(interval->high));
  QCOMPARE(heatMap.SquareText(1, 2), expected);
  // A square with only an error shows the error text in place of a power.
  QCOMPARE(heatMap.SquareText(1, 1), QString("200 hauls, 40 %: Integer overflow"));

  // Shown and exposed so the help event reaches a visible widget and QToolTip holds a tip to
  // compare.
  heatMap.show();
  QVERIFY(QTest::qWaitForWindowExposed(&heatMap));
  const QPoint centre = heatMap.SquareRect(1, 2).center().toPoint();
  QHelpEvent help(QEvent::ToolTip, centre, heatMap.mapToGlobal(centre));
  QApplication::sendEvent(&heatMap, &help);
  QCOMPARE(QToolTip::text(), expected);
}

void SensitivityTabTest::TabComputesTheEnginesMap() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
  // Reductions 30, 50, 70 and 90 and sizes 20, 60 and 100.
  SetRanges(window, {30, 90, 20, 20, 100, 40});
  SensitivityTab& tab = window.Sensitivity();
  Named<QPushButton>(window, "ComputeMapButton")->click();
  // Computing is already true right after the click, so the map is computed in the background, not
  // inside click.
  QVERIFY(tab.Computing());
  QVERIFY(Ends(tab));
  // On failure the status text explains why there is no map.
  QVERIFY2(tab.HeatMap().HasMap(), qPrintable(tab.StatusText()));
  const PowerMap& map = *tab.HeatMap().Map();
  QCOMPARE(map.percents, (std::vector<std::int32_t>{30, 50, 70, 90}));
  QCOMPARE(map.points.size(), std::size_t{3});

  // Same data, settings, LowerLimit test and trials as the tab; the successes are compared exactly
  // with the map's.
  const quorvel::PowerEngine engine(program.model.data, program.model.settings, quorvel::TestKind::LowerLimit,
                                    FewTrials);
  for (std::size_t size = 0; size < map.points.size(); ++size) {
    // Size i is 20 + 40 i: 20, 60 and 100.
    const std::int32_t hauls = 20 + 40 * static_cast<std::int32_t>(size);
    QCOMPARE(map.points[size].hauls, hauls);
    std::optional<std::int32_t> least;
    for (std::size_t effect = 0; effect < map.percents.size(); ++effect) {
      const std::int32_t successes = engine.Successes(quorvel::MapEffect(map.percents[effect]), hauls);
      QCOMPARE(map.points[size].values[effect].estimate->successes, successes);
      // The first reduction with at least 80 % power, in integers: 100 × successes ≥ 80 × 200, so
      // 160 successes or more.
      if (!least && 100 * successes >= 80 * FewTrials) least = map.percents[effect];
    }
    // nullopt for a size where no reduction reaches the target.
    QCOMPARE(map.detectable.at(size), least);
  }
  // The settings' reductions are the map's, and so are their curve points.
  QCOMPARE(quorvel::MapEffect(30), program.model.settings.Effects[1]);
}

void SensitivityTabTest::RefusedRangesAreTold() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  // From 60 down to 40 gives no reductions; the tab refuses before starting, so Computing stays
  // false and the status says why.
  SetRanges(window, {60, 40, 10, 20, 100, 40});
  Named<QPushButton>(window, "ComputeMapButton")->click();
  QVERIFY(!window.Sensitivity().Computing());
  QCOMPARE(window.Sensitivity().StatusText(), QString("a map needs at least one reduction and one size"));
}

void SensitivityTabTest::MapPictureReadsAlone() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  window.resize(900, 800);
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
  SetRanges(window, {10, 90, 10, 20, 200, 20});
  SensitivityTab& tab = window.Sensitivity();
  QTemporaryDir folder;
  QString path = folder.filePath("map.svg");
  QStringList problems;
  // Returns whatever path holds at the click, so reassigning path below sends the next save
  // elsewhere.
  window.chooseFile = [&path] { return path; };
  window.reportProblem = [&problems](const QString& text) { problems.append(text); };
  // With no map yet, one problem is reported and no file is written.
  Named<QPushButton>(window, "SaveMapButton")->click();
  QCOMPARE(problems, QStringList{"There is no map to save yet: compute it first."});
  QVERIFY(!QFile::exists(path));

  Named<QPushButton>(window, "ComputeMapButton")->click();
  QVERIFY(Ends(tab));
  const quorvel::ui::PictureTexts texts = tab.MapPictureTexts();
  QCOMPARE(texts.title, QString("Power by reduction and trial size: Lower 95% confidence limit of effect "
                                "(difference in means) > 0; target power 80 %"));
  // Three notes: the trials per square, the data set, and the program's name with its version.
  QCOMPARE(texts.notes.size(), 3);
  QVERIFY(texts.notes[0].endsWith(" 200 trials per square."));
  QVERIFY(texts.notes[1].startsWith("Data set: "));
  QCOMPARE(texts.notes[2], QString("Quorvel 1.0.0"));
  Named<QPushButton>(window, "SaveMapButton")->click();
  // Still one problem, so the SVG save reported nothing.
  QCOMPARE(problems.size(), 1);
  const QByteArray drawing = FileBytes(path);
  QVERIFY(drawing.contains("<svg"));
  // The data set note is written into the SVG itself, so the picture reads alone.
  QVERIFY(drawing.contains(texts.notes[1].toUtf8()));
  QVERIFY(drawing.contains("Quorvel 1.0.0"));
  // Same button, PNG path: a raster taller than the heat map widget, so more than the squares is
  // drawn.
  path = folder.filePath("map.png");
  Named<QPushButton>(window, "SaveMapButton")->click();
  QCOMPARE(problems.size(), 1);
  const QImage picture(path);
  QVERIFY(!picture.isNull());
  QVERIFY(picture.height() > tab.HeatMap().height());
}

void SensitivityTabTest::RateMapShowsTheBuiltDataSets() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
  SensitivityTab& tab = window.Sensitivity();
  // A typed mean of 0.5 and a variance of 10 x 0.5 = 5 build a data set of
  // mean 0.39 and variance 2.14.
  Named<QLineEdit>(window, "RateMapMeans")->setText("0.5; 0.74");
  // Ratios separated by spaces, means by a semicolon; 2 means by 3 ratios give 6 squares.
  Named<QLineEdit>(window, "RateMapRatios")->setText("10 2.6 1.5");
  Named<QPushButton>(window, "ComputeRateMapButton")->click();
  QVERIFY(tab.Computing());
  QVERIFY(Ends(tab));
  const QStringList squares = tab.RateMapTexts();
  QCOMPARE(squares.size(), 6);
  // The first square is the one with mean 0.5 and ratio 10.
  QVERIFY2(squares[0].endsWith("\nbuilt: mean 0.39, variance 2.14"), qPrintable(squares[0]));
  for (const QString& square : squares) {
    // Every square starts with its size in hauls, then the built mean.
    QVERIFY2(square.contains(QRegularExpression("^\\d+ hauls\\nbuilt: mean ")), qPrintable(square));
  }
  QVERIFY(Named<QLabel>(window, "RateMapNote")->text().contains("keeps only part of a large variance"));
  // Another reduction: other sizes, the same data sets, nothing computed.
  const QString first = squares[0];
  // Four reductions offered, the last of them 90 %.
  auto* reduction = window.findChild<QComboBox*>("RateMapReduction");
  QCOMPARE(reduction->count(), 4);
  QCOMPARE(reduction->itemText(3), QString("90 %"));
  reduction->setCurrentIndex(3);
  // The switch starts nothing: Computing stays false while the shown sizes change.
  QVERIFY(!tab.Computing());
  QVERIFY(tab.RateMapTexts()[0] != first);
  QVERIFY(tab.RateMapTexts()[0].endsWith("\nbuilt: mean 0.39, variance 2.14"));
}

void SensitivityTabTest::CancelKeepsTheLastMap() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
  SetRanges(window, {30, 90, 20, 20, 100, 40});
  SensitivityTab& tab = window.Sensitivity();
  Named<QPushButton>(window, "ComputeMapButton")->click();
  QVERIFY(Ends(tab));
  // A copy, kept to compare with whatever the tab shows after the cancel.
  const PowerMap first = *tab.HeatMap().Map();

  // A map far too large to end before the cancel: 99 x 1000 cells of
  // 200,000 trials each.
  Named<QSpinBox>(window, "TrialsBox")->setValue(200000);
  SetRanges(window, {1, 99, 1, 20, 20000, 20});
  Named<QPushButton>(window, "ComputeMapButton")->click();
  // Must be computing before the cancel, or the check below would prove nothing.
  QVERIFY(tab.Computing());
  Named<QPushButton>(window, "SensitivityCancelButton")->click();
  QVERIFY(Ends(tab));
  QCOMPARE(tab.StatusText(), QString("Cancelled: the maps shown are the last complete ones."));
  // Still the first map: the same reductions, sizes and 200 trials.
  QCOMPARE(tab.HeatMap().Map()->percents, first.percents);
  QCOMPARE(tab.HeatMap().Map()->points.size(), first.points.size());
  QCOMPARE(tab.HeatMap().Map()->trials, FewTrials);
  // It no longer matches the trials per size: offered for computing again.
  window.Follow();
  QVERIFY(tab.MapOutOfDate());
}

void SensitivityTabTest::MapsFollowTheRecords_data() {
  // change picks the edit in the switch below: 1 a catch count, 2 an effect, 3 the test kind, 4
  // the trials box, 5 a grid size; the flags say which maps must then be out of date, e.g. a
  // reduction stales only the rate map.
  QTest::addColumn<int>("change");
  QTest::addColumn<bool>("mapOutOfDate");
  QTest::addColumn<bool>("rateMapOutOfDate");
  QTest::newRow("the data set") << 1 << true << false;
  QTest::newRow("a reduction") << 2 << false << true;
  QTest::newRow("the test") << 3 << true << true;
  QTest::newRow("the trials per size") << 4 << true << true;
  QTest::newRow("a size of the grid") << 5 << false << false;
}

void SensitivityTabTest::MapsFollowTheRecords() {
  QFETCH(int, change);
  QFETCH(bool, mapOutOfDate);
  QFETCH(bool, rateMapOutOfDate);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
  SetRanges(window, {30, 90, 20, 20, 100, 40});
  SensitivityTab& tab = window.Sensitivity();
  Named<QPushButton>(window, "ComputeMapButton")->click();
  QVERIFY(Ends(tab));
  // One mean and one ratio: a rate map of one square.
  Named<QLineEdit>(window, "RateMapMeans")->setText("0.74");
  Named<QLineEdit>(window, "RateMapRatios")->setText("2.6");
  Named<QPushButton>(window, "ComputeRateMapButton")->click();
  QVERIFY(Ends(tab));
  // Follow after both computations marks both as current, so nothing is offered yet.
  window.Follow();
  QVERIFY(!tab.MapOutOfDate() && !tab.RateMapOutOfDate());
  // Whether the recompute button would show inside the tab.
  const auto offered = [&window, &tab] { return Named<QPushButton>(window, "RecomputeMapsButton")->isVisibleTo(&tab); };
  QVERIFY(!offered());
  const PowerMap before = *tab.HeatMap().Map();
  const QStringList squares = tab.RateMapTexts();

  switch (change) {
    case 1:
      program.fields.SetText(quorvel::Field::CatchEdit1, "30");
      program.model.PriorsArrayWorks();
      break;
    case 2:
      program.fields.SetText(quorvel::Field::EffectEdit1, "40");
      break;
    case 3:
      program.fields.SetTestIndex(quorvel::TestKind::StandardError);
      break;
    case 4:
      // Trials are changed on the window, not in the fields.
      Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials + 2);
      break;
    default:
      program.fields.SetText(quorvel::Field::HaulsEdit1, "80");
      break;
  }
  window.Follow();
  QCOMPARE(tab.MapOutOfDate(), mapOutOfDate);
  QCOMPARE(tab.RateMapOutOfDate(), rateMapOutOfDate);
  QCOMPARE(offered(), mapOutOfDate || rateMapOutOfDate);
  // The heat map is disabled exactly while its map is out of date.
  QCOMPARE(tab.HeatMap().isEnabled(), !mapOutOfDate);
  // Nothing offered means nothing to recompute.
  if (!offered()) return;

  // One click recomputes whatever is out of date.
  Named<QPushButton>(window, "RecomputeMapsButton")->click();
  QVERIFY(tab.Computing());
  QVERIFY(Ends(tab));
  window.Follow();
  QVERIFY(!tab.MapOutOfDate() && !tab.RateMapOutOfDate());
  QVERIFY(!offered());
  // Only what was out of date is computed again, the rate map last.
  bool mapChanged = tab.HeatMap().Map()->trials != before.trials;
  for (std::size_t size = 0; size < before.points.size(); ++size) {
    for (std::size_t effect = 0; effect < before.percents.size(); ++effect) {
      mapChanged = mapChanged || tab.HeatMap().Map()->points[size].values[effect].estimate->successes !=
                                     before.points[size].values[effect].estimate->successes;
    }
  }
  QCOMPARE(mapChanged, mapOutOfDate);
  // The status tells of the rate map only when it was recomputed, which comes last.
  QCOMPARE(tab.StatusText().startsWith("Rate map computed"), rateMapOutOfDate);
  // A rate map that was not recomputed keeps its texts.
  if (!rateMapOutOfDate) QCOMPARE(tab.RateMapTexts(), squares);
}

// Creates the application and runs each private slot as a test, once per row of its _data slot.
QTEST_MAIN(SensitivityTabTest)
#include "sensitivity_tab_test.moc"
