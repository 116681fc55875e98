// SPDX-License-Identifier: GPL-3.0-or-later
// The power curves window over the default data: its figures are the
// engine's, it leaves the program's generator and boxes alone, Cancel ends
// a computation, a changed record brings new curves, and its pictures are
// files the three formats' readers accept. Few trials per size keep it quick;
// a computation that must still be under way waits at a gate in the engine's
// place until the test lets it go on. The data uncertainty is off unless a
// test looks at it, with few resamples.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/boxes.h"
#include "model/data_uncertainty.h"
#include "model/few_catches.h"
#include "model/headless_program.h"
#include "model/memory_fields.h"
#include "model/model.h"
#include "model/power_engine.h"
#include "model/power_interval.h"
#include "model/power_limits.h"
#include "model/power_target.h"
#include "named_control.h"
#include "ui/chart_picture.h"
#include "ui/power_curves_window.h"

using quorvel::Field;
using quorvel::MemoryFields;
using quorvel::Model;
using quorvel::TestKind;
using quorvel::ui::PowerCurvesWindow;

namespace {

// Each curve point's power is successes over this count, so with 300 trials 150 successes is drawn
// at 50.0; a small count keeps every computation here quick.
constexpr int FewTrials = 300;
// Bound for every wait here: a qWaitFor that runs out returns false so the QVERIFY around it fails
// instead of hanging, and the resamples hook below stops polling after it.
constexpr int WaitMilliseconds = 60000;

// The records of a fresh start once the main window has first been shown.
struct FreshProgram {
  // Declared first because the two references below bind to its members, and members are
  // initialised in declaration order; placed after them, they would bind before headless exists.
  quorvel::HeadlessProgram headless;
  MemoryFields& fields = headless.fields;
  Model& model = headless.model;
  // Each test builds its own FreshProgram, so no records, seed or grid carry over from one test to
  // the next.
  FreshProgram() { model.SetUpGrid(); }
};

// Takes the text of every field named in BoxTable, in table order, so two snapshots compare equal
// only when no box changed its text.
std::vector<std::string> BoxTexts(const MemoryFields& fields) {
  std::vector<std::string> texts;
  for (const quorvel::Box& box : quorvel::BoxTable) texts.push_back(fields.Text(box.field));
  return texts;
}

// Grid cells may carry padding around the figure; trimming lets them be compared with the plain
// strings of freshStart.
QString Trimmed(const std::string& cell) { return QString::fromStdString(cell).trimmed(); }

// Stands in for the engine's cells: each call waits at the gate until the
// test lets it through, then gives the engine's own figure. The gate opens
// when it goes, so that a window destroyed after it can end its computation.
class CellGate {
 public:
  // The state lives behind a shared_ptr because each stub captures a copy of the pointer: a stub
  // still held by the window keeps the mutex and counters alive after the gate is gone.
  explicit CellGate(const quorvel::PowerEngine& engine) : state_(std::make_shared<State>(engine)) {}
  // A copy would share the same state, and its destructor would open the gate for both, so copying
  // is ruled out.
  CellGate(const CellGate&) = delete;
  CellGate& operator=(const CellGate&) = delete;
  // Locals end in reverse order, so in GridAfterTheCurvesIsTheFreshStartGrid the gate ends before
  // the window; opening here frees the cell waiting there, and the window's computation can end.
  ~CellGate() { Open(); }

  // Each call counts its arrival, then blocks until the gate is open or a credit from Allow is
  // left.
  quorvel::CellSuccessesAt Stub() const {
    return [state = state_](float effect, std::int32_t hauls) {
      {
        // The lock is a unique_lock because condition_variable::wait must release and retake it;
        // the inner braces end the locked section before the engine is called, so a slow cell
        // never holds up Allow, Open or Arrived.
        std::unique_lock lock(state->mutex);
        ++state->arrived;
        // The predicate is rechecked on every wake, so spurious wakes never let a cell through;
        // after Allow(4), four calls pass and the fifth waits here.
        state->changed.wait(lock, [&state] { return state->open || state->allowed > 0; });
        // Credits are spent only while the gate is shut; once it is open they are left as they are
        // and no longer matter.
        if (!state->open) --state->allowed;
      }
      // The figure comes from the gate's own engine copy, so when that engine was built with the
      // window's trials, a cell gives the same count the window would compute itself.
      return state->engine.Successes(effect, hauls);
    };
  }
  // Lets that many more cells through.
  void Allow(int cells) {
    const std::lock_guard lock(state_->mutex);
    // Credits add up: Allow(2) with three cells waiting lets two through, and the third goes back
    // to waiting.
    state_->allowed += cells;
    // notify_all, not notify_one, so every waiting cell rechecks the predicate and as many as the
    // credits allow go on.
    state_->changed.notify_all();
  }
  // Lets every cell through from now on.
  void Open() {
    const std::lock_guard lock(state_->mutex);
    // Nothing resets this flag, so once opened the gate lets every later cell straight through.
    state_->open = true;
    state_->changed.notify_all();
  }
  // Cells that came to the gate, let through or waiting.
  int Arrived() const {
    const std::lock_guard lock(state_->mutex);
    // Counts cells that are still waiting as well, so CancelEndsTheComputation can tell that the
    // first cell is under way but not finished.
    return state_->arrived;
  }

 private:
  // Shared by the test thread and the computing cells; the counters and flag are read and written
  // only under mutex, while engine is only read.
  struct State {
    explicit State(const quorvel::PowerEngine& engine) : engine(engine) {}
    // A value member, so the gate keeps its own copy and does not depend on the engine passed in,
    // which EngineOf returns as a temporary.
    const quorvel::PowerEngine engine;
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    int allowed = 0;
    bool open = false;
  };
  std::shared_ptr<State> state_;
};

// Built from the model's current data, settings and chosen test, the same inputs the window reads,
// so its figures match the window's at equal trials.
quorvel::PowerEngine EngineOf(const Model& model, int trials) {
  return quorvel::PowerEngine(model.data, model.settings, model.fields.TestIndex(), trials);
}

}  // namespace

class PowerCurvesWindowTest : public QObject {
  Q_OBJECT

 private:
  // Resamples default to 0, so a test that does not pass them runs with the data uncertainty off,
  // as the file comment says.
  static void SetTrials(PowerCurvesWindow& window, int trials, int resamples = 0) {
    Named<QSpinBox>(window, "ResamplesBox")->setValue(resamples);
    Named<QSpinBox>(window, "TrialsBox")->setValue(trials);
  }
  // qWaitFor keeps handling events while it waits, so the window's results are delivered; false
  // after WaitMilliseconds if the window is still computing.
  static bool Ends(PowerCurvesWindow& window) {
    return QTest::qWaitFor([&window] { return !window.Computing(); }, WaitMilliseconds);
  }

 private slots:
  void FiguresAreTheEngines();
  void GridAfterTheCurvesIsTheFreshStartGrid();
  void LargestSizeEndsTheSearchAndTheAxis();
  void ReductionsAreWrittenWithTheUsersSeparator();
  void CancelEndsTheComputation();
  void ChangedRecordsAreComputedAgain_data();
  void ChangedRecordsAreComputedAgain();
  void PicturesAreValidFiles_data();
  void PicturesAreValidFiles();
  void UnknownPictureFormIsReported();
  void PictureNamesGetTheChosenSuffix_data();
  void PictureNamesGetTheChosenSuffix();
  void AssuranceSizesAndCurvesAreTheResamples();
  void ProgressCountsResamplesAndCancelKeepsTheCurves();
  void DataSetDecidesTheSentenceAndTheUncertainty_data();
  void DataSetDecidesTheSentenceAndTheUncertainty();
};

void PowerCurvesWindowTest::FiguresAreTheEngines() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  SetTrials(window, FewTrials);
  window.Open();
  // Open starts the computation at once: Computing is true before any event has been handled.
  QVERIFY(window.Computing());
  QVERIFY(Ends(window));
  QVERIFY2(window.Complete(), qPrintable(window.StatusText()));

  // Built for the lower-limit test, so the comparison holds only while the fresh start's chosen
  // test is that one.
  const quorvel::PowerEngine engine(program.model.data, program.model.settings, TestKind::LowerLimit, FewTrials);
  const std::array<const char*, 4> reductions = {"30 %: ", "50 %: ", "70 %: ", "90 %: "};
  const QStringList listed = window.AnswerTexts();
  QCOMPARE(listed.size(), 4);
  std::int32_t largestAnswer = 0;
  for (int reduction = 0; reduction < 4; ++reduction) {
    // Reduction 0 reads Effects[1], so the four answers come from Effects[1] to Effects[4] and
    // Effects[0] is not used here.
    const float effect = program.model.settings.Effects[reduction + 1];
    // Smallest size that reaches 80 % power, searched up to 20000 hauls; the window's text must
    // match this answer exactly.
    const quorvel::TargetAnswer answer = quorvel::SearchTargetHauls(engine, effect, 80, 20000);
    QVERIFY2(answer.reached, reductions[reduction]);
    // The largest of the four answers; after the loop every curve must reach at least this size.
    largestAnswer = std::max(largestAnswer, *answer.hauls);
    // With hauls 44, low 40 and high 48, the 30 % line would read "30 %: 44 hauls (40 to 48)".
    const QString expected = QStringLiteral("%1%2 hauls (%3 to %4)")
                                 .arg(reductions[reduction])
                                 .arg(*answer.hauls)
                                 .arg(*answer.haulsLow)
                                 .arg(*answer.haulsHigh);
    QCOMPARE(listed[reduction], expected);
    QCOMPARE(window.AnswerMark(reduction), QList<QPointF>{QPointF(*answer.hauls, answer.estimate->power)});

    const QList<QPointF> curve = window.CurvePoints(reduction);
    const QList<QPointF> low = window.BandLow(reduction);
    const QList<QPointF> high = window.BandHigh(reduction);
    // The automatic curve has at least 20 sizes and never more than
    // PowerLimits::MostAutomaticCurveSizes.
    QVERIFY(curve.size() >= 20 && curve.size() <= quorvel::PowerLimits::MostAutomaticCurveSizes);
    QCOMPARE(low.size(), curve.size());
    QCOMPARE(high.size(), curve.size());
    for (qsizetype i = 0; i < curve.size(); ++i) {
      const auto hauls = static_cast<std::int32_t>(curve[i].x());
      // Casting x to an integer and comparing it back shows each size is a whole number; the next
      // line requires an even size of at least 4.
      QCOMPARE(curve[i].x(), double(hauls));
      QVERIFY(hauls >= 4 && hauls % 2 == 0);
      if (i > 0) QVERIFY(curve[i].x() > curve[i - 1].x());
      const std::int32_t successes = engine.Successes(effect, hauls);
      const auto interval = quorvel::WilsonInterval(successes, FewTrials);
      // Compared exactly, so the window must compute the same expression: 150 successes of 300
      // gives 50.0.
      QCOMPARE(curve[i].y(), 100.0 * successes / FewTrials);
      // The band is the Wilson interval of the same successes over the same trials, drawn at the
      // same size as the curve point.
      QCOMPARE(low[i], QPointF(hauls, interval->low));
      QCOMPARE(high[i], QPointF(hauls, interval->high));
    }
  }
  // The curves go on past every answer.
  for (int reduction = 0; reduction < 4; ++reduction) {
    QVERIFY(window.CurvePoints(reduction).back().x() >= largestAnswer);
  }
}

void PowerCurvesWindowTest::GridAfterTheCurvesIsTheFreshStartGrid() {
  FreshProgram program;
  const std::vector<std::string> boxesBefore = BoxTexts(program.fields);
  // Taken before any window exists, and compared while the second computation is still under way.
  const std::uint32_t seedBefore = program.model.random.Seed();
  {
    PowerCurvesWindow window(program.model);
    SetTrials(window, FewTrials);
    window.Open();
    QVERIFY(Ends(window));
    QVERIFY(window.Complete());
    // Open again with more trials and run the grid while the window
    // computes: a few cells are computed, the next waits at the gate.
    CellGate gate(EngineOf(program.model, 200000));
    window.successesAt = gate.Stub();
    // Four cells are computed and the fifth waits, so the computation is surely still under way
    // when the grid runs.
    gate.Allow(4);
    SetTrials(window, 200000);
    QVERIFY(window.Computing());
    QCOMPARE(program.model.random.Seed(), seedBefore);
    QCOMPARE(BoxTexts(program.fields), boxesBefore);
    // The grid runs on this thread while the window's cell is held at the gate.
    program.model.RunTrialButtonClick();
    QVERIFY2(window.Computing(), "the grid ran after the curves ended, not beside them");
  }
  // The grid's cell texts after a fresh start, row by row; they must come out the same even though
  // the window computed beside the grid.
  const std::array<std::array<const char*, 4>, 4> freshStart = {{{"17.0", "32.4", "58.8", "88.0"},
                                                                  {"26.0", "50.6", "83.4", "98.4"},
                                                                  {"36.8", "77.4", "98.0", "100.0"},
                                                                  {"63.2", "94.0", "100.0", "100.0"}}};
  // Rows and columns count from 1, so Cell(column, row) is compared with freshStart[row -
  // 1][column - 1].
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      QCOMPARE(Trimmed(program.fields.Cell(column, row)), QString(freshStart[row - 1][column - 1]));
    }
  }
}

void PowerCurvesWindowTest::LargestSizeEndsTheSearchAndTheAxis() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  SetTrials(window, FewTrials);
  // A largest size of 30 caps both the search and the axis; none of the four reductions reaches 80
  // % by then, so each answer says so and has no mark.
  Named<QSpinBox>(window, "LargestBox")->setValue(30);
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  const QStringList expected = {"30 %: not reached up to 30 hauls", "50 %: not reached up to 30 hauls",
                                "70 %: not reached up to 30 hauls", "90 %: not reached up to 30 hauls"};
  QCOMPARE(window.AnswerTexts(), expected);
  for (int reduction = 0; reduction < 4; ++reduction) {
    QVERIFY(window.AnswerMark(reduction).isEmpty());
    QCOMPARE(window.CurvePoints(reduction).front().x(), 4.0);
    QCOMPARE(window.CurvePoints(reduction).back().x(), 30.0);
  }

  // Back to automatic, in sight: computed again at once, the answers reached.
  Named<QSpinBox>(window, "LargestBox")->setValue(0);
  // Changing the box while the window is open starts a new computation without another Open.
  QVERIFY(window.Computing());
  QVERIFY(Ends(window));
  // Automatic again, the 90 % reduction is reached at 44 hauls, above the cap of 30 that had kept
  // it out of reach.
  QVERIFY2(window.AnswerTexts()[3].startsWith("90 %: 44 hauls ("), qPrintable(window.AnswerTexts()[3]));
  QCOMPARE(window.AnswerMark(3).size(), 1);
}

void PowerCurvesWindowTest::ReductionsAreWrittenWithTheUsersSeparator() {
  // The NumberFormat uses a comma as the decimal separator; the structured binding names the
  // program's two members in declaration order.
  quorvel::HeadlessProgram program(quorvel::NumberFormat{","});
  auto& [fields, model] = program;
  model.SetUpGrid();
  // A reduction with decimals is written with the user's comma, as "12,5 %", while 50 has no
  // decimals and shows no separator.
  fields.SetText(Field::EffectEdit1, "12.5");
  PowerCurvesWindow window(model);
  SetTrials(window, FewTrials);
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY2(window.AnswerTexts()[0].startsWith("12,5 %: "), qPrintable(window.AnswerTexts()[0]));
  QVERIFY2(window.AnswerTexts()[1].startsWith("50 %: "), qPrintable(window.AnswerTexts()[1]));
}

void PowerCurvesWindowTest::CancelEndsTheComputation() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  // At 2000000 trials a computation would run long; no credits are given, so the first cell waits
  // at the gate until it is opened.
  CellGate gate(EngineOf(program.model, 2000000));
  window.successesAt = gate.Stub();
  SetTrials(window, 2000000);
  // The spy counts every ComputationEnded emission, to show the cancelled run ends exactly once.
  QSignalSpy ended(&window, &PowerCurvesWindow::ComputationEnded);
  window.Open();
  QVERIFY(window.Computing());
  // Cancel while a cell is under way; it ends, and no other cell starts.
  QVERIFY(QTest::qWaitFor([&gate] { return gate.Arrived() == 1; }, WaitMilliseconds));
  // Cancel is clicked while that cell waits; opening the gate then lets it return, and Arrived
  // staying at 1 shows no later cell started.
  Named<QPushButton>(window, "CancelButton")->click();
  gate.Open();
  QVERIFY(Ends(window));
  QCOMPARE(gate.Arrived(), 1);
  QCOMPARE(ended.size(), 1);
  QVERIFY(!window.Complete());
  QVERIFY(window.StatusText().startsWith("Cancelled"));
  // The one cell's figure is not drawn: a cancelled run leaves the curves empty and the window not
  // complete.
  QVERIFY(window.CurvePoints(0).isEmpty());
  QVERIFY(!Named<QPushButton>(window, "CancelButton")->isEnabled());
  // Nothing more arrives from the cancelled computation: its end was the
  // last thing it sent.
  QCoreApplication::processEvents();
  QCOMPARE(ended.size(), 1);
  QVERIFY(window.CurvePoints(0).isEmpty());

  // Opened again, the incomplete curves are computed anew, by the engine.
  window.successesAt = {};
  SetTrials(window, FewTrials);
  // Open computes again because the last run was not complete; in contrast, the "nothing changed"
  // row below shows that Open after a complete run starts no computation.
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
}

void PowerCurvesWindowTest::ChangedRecordsAreComputedAgain_data() {
  // Each row picks a case in the switch of ChangedRecordsAreComputedAgain: 0 changes nothing, 1 a
  // reduction, 2 the data set, 3 the test, 4 the criterion.
  QTest::addColumn<int>("change");
  QTest::addColumn<QString>("firstAnswer");
  QTest::addColumn<bool>("answersDiffer");
  QTest::newRow("nothing changed") << 0 << "30 %: " << false;
  // The first reduction becomes 40, so the first answer starts "40 %: " instead of "30 %: ".
  QTest::newRow("a reduction") << 1 << "40 %: " << true;
  QTest::newRow("the data set") << 2 << "30 %: " << true;
  QTest::newRow("the test") << 3 << "30 %: " << true;
  // The lower-limit test does not ask for the criterion: computed again, same answers.
  QTest::newRow("the criterion") << 4 << "30 %: " << false;
}

void PowerCurvesWindowTest::ChangedRecordsAreComputedAgain() {
  QFETCH(int, change);
  QFETCH(QString, firstAnswer);
  QFETCH(bool, answersDiffer);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  SetTrials(window, FewTrials);
  window.Open();
  QVERIFY(Ends(window));
  const QStringList before = window.AnswerTexts();
  switch (change) {
    case 1:
      program.fields.SetText(Field::EffectEdit1, "40");
      break;
    case 2:
      program.fields.SetText(Field::CatchEdit1, "30");
      program.model.PriorsArrayWorks();
      break;
    case 3:
      program.fields.SetTestIndex(TestKind::StandardError);
      break;
    case 4:
      program.fields.SetText(Field::CriterionEdit, "90");
      break;
    default:
      break;
  }
  // Opened again: the window computes only if some record it uses changed, so row 0 is not
  // computing right after this call.
  window.Open();
  QCOMPARE(window.Computing(), change != 0);
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  QVERIFY(window.AnswerTexts()[0].startsWith(firstAnswer));
  if (answersDiffer) {
    QVERIFY2(window.AnswerTexts() != before, qPrintable(window.AnswerTexts().join(" | ")));
  } else {
    QCOMPARE(window.AnswerTexts(), before);
  }
}

void PowerCurvesWindowTest::PicturesAreValidFiles_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("start");
  // Each row gives the bytes its format's files start with; the last row shows the suffix is
  // matched whatever its case.
  QTest::newRow("PNG") << "curves.png" << QByteArray("\x89PNG");
  QTest::newRow("SVG") << "curves.svg" << QByteArray("<?xml");
  QTest::newRow("PDF") << "curves.pdf" << QByteArray("%PDF");
  QTest::newRow("suffix in capitals") << "CURVES.PDF" << QByteArray("%PDF");
}

void PowerCurvesWindowTest::PicturesAreValidFiles() {
  QFETCH(QString, name);
  QFETCH(QByteArray, start);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  SetTrials(window, FewTrials);
  window.Open();
  QVERIFY(Ends(window));
  QTemporaryDir folder;
  const QString path = folder.filePath(name);
  QStringList problems;
  // The hooks give a fixed path and collect every reported problem, so Save runs without asking
  // the user anything.
  window.chooseFile = [&path] { return path; };
  window.reportProblem = [&problems](const QString& text) { problems.append(text); };
  Named<QPushButton>(window, "SaveButton")->click();
  QCOMPARE(problems, QStringList());

  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  QVERIFY(bytes.startsWith(start));
  // endsWith is case-sensitive here, so "CURVES.PDF" is checked by the final branch, as a PDF.
  if (name.endsWith(".png")) {
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    // The picture is at least 400 by 250 pixels.
    QVERIFY(picture.width() >= 400 && picture.height() >= 250);
  } else if (name.endsWith(".svg")) {
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("</svg>"));
  } else {
    QVERIFY(bytes.contains("%%EOF"));
  }
}

void PowerCurvesWindowTest::UnknownPictureFormIsReported() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  QTemporaryDir folder;
  const QString path = folder.filePath("curves.gif");
  QStringList problems;
  window.chooseFile = [&path] { return path; };
  window.reportProblem = [&problems](const QString& text) { problems.append(text); };
  Named<QPushButton>(window, "SaveButton")->click();
  // An unknown suffix is refused with this one sentence, and no file is left behind.
  QCOMPARE(problems, QStringList{"The picture could not be written to " + path + "."});
  QVERIFY(!QFile::exists(path));
  // No name chosen: nothing written, nothing said.
  window.chooseFile = [] { return QString(); };
  Named<QPushButton>(window, "SaveButton")->click();
  QCOMPARE(problems.size(), 1);
}

void PowerCurvesWindowTest::PictureNamesGetTheChosenSuffix_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("written");
  // A name that already has a picture suffix keeps it whatever the filter; any other suffix gets
  // the filter's appended, as a.gif becoming a.gif.svg.
  QTest::newRow("suffix given") << "a.svg" << "PNG picture (*.png)" << "a.svg";
  QTest::newRow("no suffix") << "a" << "PDF document (*.pdf)" << "a.pdf";
  QTest::newRow("another suffix") << "a.gif" << "SVG drawing (*.svg)" << "a.gif.svg";
  // With no filter the suffix is .png, and an empty name stays empty.
  QTest::newRow("no filter") << "a" << "" << "a.png";
  QTest::newRow("cancelled") << "" << "PNG picture (*.png)" << "";
}

void PowerCurvesWindowTest::PictureNamesGetTheChosenSuffix() {
  QFETCH(QString, name);
  QFETCH(QString, filter);
  QFETCH(QString, written);
  QCOMPARE(quorvel::ui::PictureFileName(name, filter), written);
}

namespace {

constexpr int FewResamples = 5;

// The computation the window asks for, run here on its own.
quorvel::UncertaintyResult UncertaintyOf(const Model& model, int resamples, int trials) {
  // The same request the window makes, with PowerLimits::DefaultMaxHauls as the largest size
  // searched.
  quorvel::UncertaintyRequest request;
  request.data = model.data;
  request.settings = model.settings;
  request.test = model.fields.TestIndex();
  request.resamples = resamples;
  request.trials = trials;
  request.maxHauls = quorvel::PowerLimits::DefaultMaxHauls;
  return quorvel::ComputeDataUncertainty(request).value();
}

}  // namespace

void PowerCurvesWindowTest::AssuranceSizesAndCurvesAreTheResamples() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  auto* tabs = Named<QTabWidget>(window, "Tabs");
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(1), QString("&Assurance"));
  // The box starts at PowerLimits::DefaultResamples; SetTrials then turns it down to FewResamples
  // to keep the run short.
  QCOMPARE(Named<QSpinBox>(window, "ResamplesBox")->value(), quorvel::PowerLimits::DefaultResamples);
  SetTrials(window, FewTrials, FewResamples);
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY2(window.Complete(), qPrintable(window.StatusText()));

  const quorvel::UncertaintyResult expected = UncertaintyOf(program.model, FewResamples, FewTrials);
  const quorvel::PowerEngine engine = EngineOf(program.model, FewTrials);
  const QStringList listed = window.AnswerTexts();
  for (int reduction = 0; reduction < 4; ++reduction) {
    const quorvel::ReductionUncertainty& figures = expected.reductions[reduction];
    const quorvel::TargetAnswer own = quorvel::SearchTargetHauls(engine, figures.effect, 80, 20000);
    QVERIFY(own.reached);
    // haulsAt[1], [2] and [3] are the sizes where the share passes 50, 80 and 90 %, as the marks
    // below show.
    const std::optional<std::int32_t> hauls80 = figures.figures.haulsAt[2];
    QVERIFY2(hauls80.has_value(), "every resample of the default data reaches 80 %");
    // The reduction is written as a whole percent: an effect of 0.3 gives "30 %"; the hauls and
    // band are the engine's own answer, followed by the 80 % assurance size.
    const QString answer = QStringLiteral("%1 %: %2 hauls (%3 to %4); 80 % assurance: %5 hauls")
                               .arg(std::lround(figures.effect * 100))
                               .arg(*own.hauls)
                               .arg(*own.haulsLow)
                               .arg(*own.haulsHigh)
                               .arg(*hauls80);
    QCOMPARE(listed[reduction], answer);

    // Marked where the share passes 50, 80 and 90 %.
    const QList<QPointF> marks = window.AssuranceMarks(reduction);
    QCOMPARE(marks, (QList<QPointF>{QPointF(*figures.figures.haulsAt[1], 50), QPointF(*hauls80, 80),
                                    QPointF(*figures.figures.haulsAt[3], 90)}));
    // A step line from nothing to every resample: flat at each share, rising
    // at each resample's answer to the share of answers at most that size.
    const QList<QPointF> curve = window.AssurancePoints(reduction);
    QVERIFY(curve.size() >= 3);
    QCOMPARE(curve.front(), QPointF(0, 0));
    QCOMPARE(curve.back().y(), 100.0);
    // Sizes step by 2, so at each rise the new height is the share at that size and the old height
    // is the share two hauls below it.
    for (qsizetype i = 1; i < curve.size(); ++i) {
      QVERIFY(curve[i].x() >= curve[i - 1].x());
      QVERIFY(curve[i].y() >= curve[i - 1].y());
      QVERIFY2(curve[i].x() == curve[i - 1].x() || curve[i].y() == curve[i - 1].y(), "steps, not slopes");
      if (curve[i].y() > curve[i - 1].y()) {
        const auto size = static_cast<std::int32_t>(curve[i].x());
        // With 5 resamples each answer is worth 20 %: if two answers are at most 42 and four at
        // most 44, the line rises from 40 to 80 at 44.
        QCOMPARE(curve[i].y(), *quorvel::AssuranceAt(figures.answers, size));
        QCOMPARE(*quorvel::AssuranceAt(figures.answers, size - 2), curve[i - 1].y());
      }
    }
    for (const QPointF& mark : marks) {
      // A mark sits at the smallest even size whose share reaches its level: at that size the
      // share is at least the level, two hauls below it is less.
      QVERIFY(*quorvel::AssuranceAt(figures.answers, static_cast<std::int32_t>(mark.x())) >= mark.y());
      QVERIFY(*quorvel::AssuranceAt(figures.answers, static_cast<std::int32_t>(mark.x()) - 2) < mark.y());
    }
  }
  QVERIFY2(window.AssuranceTitle().startsWith("Share of the 5 resamples of the data that reach 80 % power"),
           qPrintable(window.AssuranceTitle()));

  // Turned off, in sight: the curves again, the answers as before the resamples.
  Named<QSpinBox>(window, "ResamplesBox")->setValue(0);
  QVERIFY(window.Computing());
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  for (int reduction = 0; reduction < 4; ++reduction) {
    // Cuts each earlier answer at its semicolon, so "30 %: 44 hauls (40 to 48); 80 % assurance: 46
    // hauls" becomes "30 %: 44 hauls (40 to 48)".
    QCOMPARE(window.AnswerTexts()[reduction], listed[reduction].left(listed[reduction].indexOf(';')));
    QVERIFY(window.AssurancePoints(reduction).isEmpty());
    QVERIFY(window.AssuranceMarks(reduction).isEmpty());
  }
  QVERIFY(window.AssuranceTitle().startsWith("Data uncertainty is off"));
}

// A stand-in for the resamples reports 57 of 200 done, then waits for the
// cancel; the curves before it stay as they are.
void PowerCurvesWindowTest::ProgressCountsResamplesAndCancelKeepsTheCurves() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  // Atomic because the hook may be called off this thread while the test reads the count.
  std::atomic<int> asked = 0;
  window.dataUncertaintyAt = [&asked](const quorvel::UncertaintyRequest& request,
                                      const quorvel::UncertaintyHooks& hooks) {
    ++asked;
    // Reports 57 done out of the requested 200, then waits; the status must show exactly these two
    // numbers.
    hooks.resamplesDone(57, request.resamples);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMilliseconds);
    // Polls every millisecond for the cancel; WaitMilliseconds ends the loop if the cancel never
    // comes.
    while (!hooks.cancelled() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An empty result, as a cancelled resampling returns.
    return std::optional<quorvel::UncertaintyResult>();
  };
  SetTrials(window, FewTrials, 200);
  window.Open();
  QVERIFY(QTest::qWaitFor([&window] { return window.StatusText() == "Resamples: 57 of 200"; }, WaitMilliseconds));
  QVERIFY(window.Computing());
  QCOMPARE(asked.load(), 1);
  // The curves and plain answers are already shown while the resamples run, with no assurance part
  // yet.
  const QStringList answers = window.AnswerTexts();
  QVERIFY2(answers[0].startsWith("30 %: ") && !answers[0].contains("assurance"), qPrintable(answers[0]));
  QVERIFY(!window.CurvePoints(0).isEmpty());
  const QList<QPointF> curve = window.CurvePoints(0);

  Named<QPushButton>(window, "CancelButton")->click();
  QVERIFY(Ends(window));
  QVERIFY(!window.Complete());
  // After the cancel, the status and the Assurance title both give the same sentence, while the
  // answers and curves stay as they were.
  QCOMPARE(window.StatusText(), QString("Cancelled: the data uncertainty is not complete."));
  QCOMPARE(window.AssuranceTitle(), QString("Cancelled: the data uncertainty is not complete."));
  QCOMPARE(window.AnswerTexts(), answers);
  QCOMPARE(window.CurvePoints(0), curve);
  for (int reduction = 0; reduction < 4; ++reduction) QVERIFY(window.AssurancePoints(reduction).isEmpty());

  // Opened again, the incomplete computation runs anew.
  window.dataUncertaintyAt = {};
  // With the hook gone and 2 resamples, the incomplete computation runs anew and the answers gain
  // their assurance part.
  SetTrials(window, FewTrials, 2);
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  QVERIFY2(window.AnswerTexts()[0].contains("; 80 % assurance: "), qPrintable(window.AnswerTexts()[0]));
}

void PowerCurvesWindowTest::DataSetDecidesTheSentenceAndTheUncertainty_data() {
  QTest::addColumn<QString>("counts");
  QTest::addColumn<QString>("sentence");
  QTest::addColumn<bool>("resampled");
  // An empty count keeps the default data; any other count goes into the first catch field and the
  // other five are set to 0.
  QTest::newRow("the default data's 21 hauls with catches") << "" << "" << true;
  QTest::newRow("nine hauls with catches")
      << "9" << "Only 9 hauls with catches were observed: every size above is uncertain." << true;
  QTest::newRow("no haul with catches") << "0" << "Only 0 hauls with catches were observed: every size above is uncertain."
                                        << false;
}

void PowerCurvesWindowTest::DataSetDecidesTheSentenceAndTheUncertainty() {
  QFETCH(QString, counts);
  QFETCH(QString, sentence);
  QFETCH(bool, resampled);
  FreshProgram program;
  // PriorsArrayWorks is called after the catch edits, as ChangedRecordsAreComputedAgain does for
  // its data set row.
  if (!counts.isEmpty()) {
    for (const Field field : {Field::CatchEdit2, Field::CatchEdit3, Field::CatchEdit4, Field::CatchEdit5,
                              Field::CatchEdit6}) {
      program.fields.SetText(field, "0");
    }
    program.fields.SetText(Field::CatchEdit1, counts.toStdString());
    program.model.PriorsArrayWorks();
  }
  PowerCurvesWindow window(program.model);
  SetTrials(window, FewTrials, 2);
  Named<QSpinBox>(window, "LargestBox")->setValue(2000);
  window.Open();
  QVERIFY(Ends(window));
  QVERIFY2(window.Complete(), qPrintable(window.StatusText()));
  QCOMPARE(window.FewCatchesText(), sentence);
  // The label is visible exactly when the window has a sentence to show.
  QCOMPARE(Named<QLabel>(window, "FewCatches")->isVisibleTo(&window), !sentence.isEmpty());
  // The refusal the window gives when resampling cannot run, ending with a full stop; the
  // Assurance title is exactly this text, and the status ends with it.
  const QString refused = QString::fromUtf8(quorvel::UncertaintyNeedsText.data()) + ".";
  if (resampled) {
    QVERIFY(!window.AssurancePoints(0).isEmpty());
    QVERIFY(!window.StatusText().contains(refused));
  } else {
    QCOMPARE(window.AssuranceTitle(), refused);
    QVERIFY2(window.StatusText().endsWith(" " + refused), qPrintable(window.StatusText()));
    for (int reduction = 0; reduction < 4; ++reduction) {
      QVERIFY(window.AssurancePoints(reduction).isEmpty());
      QVERIFY(!window.AnswerTexts()[reduction].contains("assurance"));
    }
  }
}

QTEST_MAIN(PowerCurvesWindowTest)
#include "power_curves_window_test.moc"
