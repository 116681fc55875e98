// SPDX-License-Identifier: GPL-3.0-or-later
// The power curves window as a desktop window: it follows the records and
// says when its curves are out of date, a cancel keeps the last complete
// curves, a new target that the curves already reach costs only the
// searches, the saved picture reads alone, a wide spread of answers gets a
// logarithmic size axis, the answers speak in days and animals, the number
// boxes write the program's digits, Esc closes it and its title bar stays
// on the screen. The engine's cells are replaced where a test needs figures
// of its own or needs to see which cells were asked for.
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "model/fields.h"
#include "model/headless_program.h"
#include "model/model.h"
#include "model/power_engine.h"
#include "model/power_target.h"
#include "named_control.h"
#include "ui/power_curves_window.h"

using quorvel::Field;
using quorvel::Model;
using quorvel::TestKind;
using quorvel::ui::PowerCurvesWindow;

namespace {

// Trials per size that Compute sets. StepAt returns this many successes, meaning 100 % power, and
// the saved title is expected to say "300 trials per size".
constexpr int FewTrials = 300;
// Upper bound for each wait on a computation. Ends fails once it is passed.
constexpr int WaitMilliseconds = 60000;

// A headless program whose grid is set up before any window is built on it. fields and model are
// references into headless, which is declared first, so it is built before they bind.
struct FreshProgram {
  quorvel::HeadlessProgram headless;
  quorvel::MemoryFields& fields = headless.fields;
  Model& model = headless.model;
  FreshProgram() { model.SetUpGrid(); }
  // The number format sets the decimal separator the program reads from and writes to its fields.
  explicit FreshProgram(quorvel::NumberFormat format) : headless(std::move(format)) { model.SetUpGrid(); }
};

// Builds an engine on the model's current data, settings and test index. Figures the test works
// out with it then match what the window's own cells would give for the same records.
quorvel::PowerEngine EngineOf(const Model& model, int trials) {
  return quorvel::PowerEngine(model.data, model.settings, model.fields.TestIndex(), trials);
}

using Cell = std::pair<float, std::int32_t>;

// The engine's cells, each one written down as it is asked for.
class CellLog {
 public:
  // The state is shared, so the stub copied into a window keeps the log's list and engine alive
  // even after the CellLog itself is gone.
  explicit CellLog(const quorvel::PowerEngine& engine) : state_(std::make_shared<State>(engine)) {}
  quorvel::CellSuccessesAt Stub() const {
    // Each cell is written down under the mutex, so cells asked for at the same time don't corrupt
    // the list. The engine is called after the lock is released, so concurrent cells are not
    // queued on it.
    return [state = state_](float effect, std::int32_t hauls) {
      {
        const std::lock_guard lock(state->mutex);
        state->cells.emplace_back(effect, hauls);
      }
      return state->engine.Successes(effect, hauls);
    };
  }
  // The list is copied under the lock and then sorted by effect, then hauls. Two logs thus compare
  // equal when they asked for the same cells in any order.
  std::vector<Cell> Sorted() const {
    const std::lock_guard lock(state_->mutex);
    std::vector<Cell> cells = state_->cells;
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  void Clear() {
    const std::lock_guard lock(state_->mutex);
    state_->cells.clear();
  }

 private:
  struct State {
    explicit State(const quorvel::PowerEngine& engine) : engine(engine) {}
    const quorvel::PowerEngine engine;
    std::mutex mutex;
    std::vector<Cell> cells;
  };
  std::shared_ptr<State> state_;
};

// Holds every cell until the test opens it.
class Gate {
 public:
  // Every cell asked through the stub is counted and then blocks until Open, and answers 0
  // successes. A test can therefore catch a computation in the middle.
  Gate() : state_(std::make_shared<State>()) {}
  // Opening on destruction releases any cell still waiting, so the computation holding the stub
  // can finish. The stub's copy of the shared state outlives the Gate.
  ~Gate() { Open(); }
  quorvel::CellSuccessesAt Stub() const {
    return [state = state_](float, std::int32_t) {
      std::unique_lock lock(state->mutex);
      ++state->arrived;
      // The predicate guards against spurious wake-ups. It also lets cells that arrive after Open
      // pass without waiting.
      state->changed.wait(lock, [&state] { return state->open; });
      return 0;
    };
  }
  void Open() {
    const std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->changed.notify_all();
  }
  int Arrived() const {
    const std::lock_guard lock(state_->mutex);
    return state_->arrived;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
  };
  std::shared_ptr<State> state_;
};

// Power 0 below a size and 100 % from it on, per reduction: the answers
// are the sizes given, whatever the target.
quorvel::CellSuccessesAt StepAt(const Model& model, const std::array<std::int32_t, 4>& sizes) {
  std::map<float, std::int32_t> from;
  for (int reduction = 0; reduction < 4; ++reduction) from[model.settings.Effects[reduction + 1]] = sizes[reduction];
  return [from](float effect, std::int32_t hauls) { return hauls >= from.at(effect) ? FewTrials : 0; };
}

// An unreadable file gives empty bytes, so every later contains check on them fails.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class PowerCurvesDetailsTest : public QObject {
  Q_OBJECT

 private:
  // Polls until the window reports it is no longer computing. Returns false if that takes longer
  // than WaitMilliseconds.
  static bool Ends(PowerCurvesWindow& window) {
    return QTest::qWaitFor([&window] { return !window.Computing(); }, WaitMilliseconds);
  }
  // Sets the trials, opens the window (which starts the computation) and waits. On failure the
  // window's status text goes into the message.
  static void Compute(PowerCurvesWindow& window) {
    // The data uncertainty off: what is looked at here are the curves and answers.
    Named<QSpinBox>(window, "ResamplesBox")->setValue(0);
    Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials);
    window.Open();
    QVERIFY(Ends(window));
    QVERIFY2(window.Complete(), qPrintable(window.StatusText()));
  }
  // Visibility is judged relative to the window, so the answer does not depend on whether the
  // window itself is on screen.
  static bool OfferedToRecompute(const PowerCurvesWindow& window) {
    return Named<QPushButton>(window, "RecomputeButton")->isVisibleTo(&window);
  }

 private slots:
  // The C locale gives '.' and Western digits to every number text that is compared.
  // NumberBoxesWriteTheProgramsDigits changes the default, and this resets it for the next test.
  void init() { QLocale::setDefault(QLocale::c()); }
  void FollowsTheRecords_data();
  void FollowsTheRecords();
  void CancelKeepsTheLastCompleteCurves();
  void CurvesKeptAfterACancelAreTitledWithTheirOwnTrials();
  void NoCurvesNoPicture();
  void NewTargetComputesWhatItMust_data();
  void NewTargetComputesWhatItMust();
  void PictureReadsAlone();
  void SpreadAnswersGetALogarithmicAxis_data();
  void SpreadAnswersGetALogarithmicAxis();
  void UsersScaleChoiceHolds();
  void AnswersInFieldUnits_data();
  void AnswersInFieldUnits();
  void NumberBoxesWriteTheProgramsDigits();
  void EscapeCloses_data();
  void EscapeCloses();
  void TitleBarLiesOnTheScreen();
};

void PowerCurvesDetailsTest::FollowsTheRecords_data() {
  QTest::addColumn<int>("change");
  QTest::newRow("a reduction") << 1;
  QTest::newRow("the data set") << 2;
  QTest::newRow("the test") << 3;
  QTest::newRow("the criterion, which the test does not use") << 4;
}

// The answers and first curve are kept from the complete computation. One record then changes, and
// the window must find this out alone, keep the old figures but grey the answers, and recompute on
// the button.
void PowerCurvesDetailsTest::FollowsTheRecords() {
  QFETCH(int, change);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Compute(window);
  window.Follow();
  QVERIFY(!window.OutOfDate());
  QVERIFY(!OfferedToRecompute(window));
  const QStringList answers = window.AnswerTexts();
  const QList<QPointF> curve = window.CurvePoints(0);

  switch (change) {
    case 1:
      program.fields.SetText(Field::EffectEdit1, "40");
      break;
    case 2:
      program.fields.SetText(Field::CatchEdit1, "30");
      // PriorsArrayWorks brings the model's data up to the edited catch. AnswersInFieldUnits shows
      // DataMean changing after the same call.
      program.model.PriorsArrayWorks();
      break;
    case 3:
      program.fields.SetTestIndex(TestKind::StandardError);
      break;
    default:
      program.fields.SetText(Field::CriterionEdit, "90");
      break;
  }
  // The window notices by itself, without being opened again.
  QTRY_VERIFY_WITH_TIMEOUT(OfferedToRecompute(window), 5000);
  QVERIFY(window.OutOfDate());
  QVERIFY(!window.Computing());
  QCOMPARE(Named<QPushButton>(window, "RecomputeButton")->text(), QString("Out of date: Recompute"));
  // The old curves stay, but are not shown as current.
  QCOMPARE(window.AnswerTexts(), answers);
  QCOMPARE(window.CurvePoints(0), curve);
  QVERIFY(!Named<QLabel>(window, "Answer1")->isEnabled());

  Named<QPushButton>(window, "RecomputeButton")->click();
  // The click starts the computation at once; it is still running when checked.
  QVERIFY(window.Computing());
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  // Follow is called again before OutOfDate is read, as after the first computation.
  window.Follow();
  QVERIFY(!window.OutOfDate());
  QVERIFY(!OfferedToRecompute(window));
  QVERIFY(Named<QLabel>(window, "Answer1")->isEnabled());
  // Only the reduction row knows a new figure: the first answer must now name 40 %.
  if (change == 1) QVERIFY(window.AnswerTexts()[0].startsWith("40 %: "));
}

// The gate makes the recomputation stop at its first cell. The cancel comes while it is blocked
// and before the gate opens, so the computation cannot finish and the curves from before must come
// back.
void PowerCurvesDetailsTest::CancelKeepsTheLastCompleteCurves() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Compute(window);
  const QStringList answers = window.AnswerTexts();
  const QList<QPointF> curve = window.CurvePoints(2);
  QVERIFY(!curve.isEmpty());

  program.fields.SetText(Field::EffectEdit1, "40");
  Gate gate;
  // Set only after the first computation, so only the recomputation passes through the gate.
  window.successesAt = gate.Stub();
  window.Follow();
  Named<QPushButton>(window, "RecomputeButton")->click();
  QVERIFY(QTest::qWaitFor([&gate] { return gate.Arrived() >= 1; }, WaitMilliseconds));
  QVERIFY(window.CurvePoints(2).isEmpty());  // the new computation draws from nothing
  Named<QPushButton>(window, "CancelButton")->click();
  gate.Open();
  QVERIFY(Ends(window));

  QVERIFY(window.StatusText().startsWith("Cancelled"));
  QVERIFY(window.Complete());
  QCOMPARE(window.AnswerTexts(), answers);
  QCOMPARE(window.CurvePoints(2), curve);
  window.Follow();
  QVERIFY(window.OutOfDate());
  QVERIFY(OfferedToRecompute(window));

  // They can be saved, and the picture tells the records they belong to:
  // the 30 % reduction, not the 40 % the settings now hold.
  QTemporaryDir folder;
  const QString path = folder.filePath("kept.svg");
  QStringList problems;
  // The window's choice of file and its reporting of problems are replaced by hooks: the file is
  // fixed and each problem is collected.
  window.chooseFile = [&path] { return path; };
  window.reportProblem = [&problems](const QString& text) { problems.append(text); };
  Named<QPushButton>(window, "SaveButton")->click();
  QCOMPARE(problems, QStringList());
  const QByteArray drawing = FileBytes(path);
  // The first answer was taken before the change, so it names the 30 % reduction.
  QVERIFY(drawing.contains(answers[0].toUtf8()));
  QVERIFY(!drawing.contains("40 %"));
}

// Changing the trials starts a computation by itself; no button is clicked. Once cancelled, the
// kept curves must be saved under the 300 trials they were computed with.
void PowerCurvesDetailsTest::CurvesKeptAfterACancelAreTitledWithTheirOwnTrials() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Compute(window);
  Gate gate;
  window.successesAt = gate.Stub();
  Named<QSpinBox>(window, "TrialsBox")->setValue(700);
  QVERIFY(QTest::qWaitFor([&gate] { return gate.Arrived() >= 1; }, WaitMilliseconds));
  Named<QPushButton>(window, "CancelButton")->click();
  gate.Open();
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());

  QTemporaryDir folder;
  const QString path = folder.filePath("kept.svg");
  window.chooseFile = [&path] { return path; };
  Named<QPushButton>(window, "SaveButton")->click();
  const QByteArray drawing = FileBytes(path);
  QVERIFY(drawing.contains("Power against trial size, 300 trials per size"));
  QVERIFY(!drawing.contains("700 trials"));
}

// The gate holds the very first computation, so no complete curves ever exist. Saving is tried
// once while computing and once after the cancel, and each try must be refused with the same text.
void PowerCurvesDetailsTest::NoCurvesNoPicture() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Gate gate;
  window.successesAt = gate.Stub();
  window.Open();
  QVERIFY(QTest::qWaitFor([&gate] { return gate.Arrived() >= 1; }, WaitMilliseconds));
  QTemporaryDir folder;
  const QString path = folder.filePath("nothing.png");
  QStringList problems;
  window.chooseFile = [&path] { return path; };
  window.reportProblem = [&problems](const QString& text) { problems.append(text); };
  // Neither while the first curves are computed nor after they were cancelled.
  Named<QPushButton>(window, "SaveButton")->click();
  Named<QPushButton>(window, "CancelButton")->click();
  gate.Open();
  QVERIFY(Ends(window));
  QVERIFY(!window.Complete());
  QVERIFY(window.OutOfDate());
  Named<QPushButton>(window, "SaveButton")->click();
  const QString refusal = "There are no complete curves to save yet: compute them first.";
  QCOMPARE(problems, (QStringList{refusal, refusal}));
  QVERIFY(!QFile::exists(path));
  // Called directly, SavePicture must also refuse and return false.
  QVERIFY(!window.SavePicture(path));
}

// 0 in the largest box is shown as "automatic", in NumberBoxesWriteTheProgramsDigits. The first
// computation is for the default target, 80 %, as PictureReadsAlone's title shows. answersOnly
// says whether the new target may cost only the searches.
void PowerCurvesDetailsTest::NewTargetComputesWhatItMust_data() {
  QTest::addColumn<int>("largest");
  QTest::addColumn<double>("target");
  QTest::addColumn<bool>("answersOnly");
  // The curves end at the largest size whatever the target.
  QTest::newRow("a set largest size") << 600 << 70.0 << true;
  // The curves reach it: the new answers lie on them.
  QTest::newRow("a little lower") << 0 << 79.0 << true;
  QTest::newRow("a little higher") << 0 << 81.0 << true;
  QTest::newRow("much lower") << 0 << 40.0 << true;
  // No curve reaches it.
  QTest::newRow("beyond every curve") << 0 << 99.9 << false;
}

// The log is cleared after the first computation, so it holds just the cells asked for after the
// target changes.
void PowerCurvesDetailsTest::NewTargetComputesWhatItMust() {
  QFETCH(int, largest);
  QFETCH(double, target);
  QFETCH(bool, answersOnly);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Named<QSpinBox>(window, "LargestBox")->setValue(largest);
  CellLog log(EngineOf(program.model, FewTrials));
  window.successesAt = log.Stub();
  Compute(window);
  const QList<QPointF> curve = window.CurvePoints(0);
  log.Clear();

  Named<QDoubleSpinBox>(window, "TargetBox")->setValue(target);
  // Changing the target starts the computation with no click.
  QVERIFY(window.Computing());
  QVERIFY(Ends(window));
  QVERIFY(window.Complete());
  window.Follow();
  QVERIFY(!window.OutOfDate());

  // The searches for the new target alone, cell for cell, or more.
  const quorvel::PowerEngine engine = EngineOf(program.model, FewTrials);
  CellLog searches(engine);
  const quorvel::CellSuccessesAt searched = searches.Stub();
  // With the largest size left automatic, the expected searches are bounded at 20000 hauls.
  const std::int32_t maxHauls = largest > 0 ? largest : 20000;
  QStringList expected;
  for (int reduction = 0; reduction < 4; ++reduction) {
    const float effect = program.model.settings.Effects[reduction + 1];
    const quorvel::TargetAnswer answer = quorvel::SearchTargetHauls(
        [&](std::int32_t hauls) { return searched(effect, hauls); }, FewTrials, target, maxHauls);
    // Only reached targets have a size in the answer text to compare.
    if (answer.reached) QVERIFY(window.AnswerTexts()[reduction].contains(QStringLiteral(": %1 hauls (").arg(*answer.hauls)));
  }
  // Either way the answers and their marks are those of a fresh window.
  PowerCurvesWindow fresh(program.model);
  Named<QSpinBox>(fresh, "LargestBox")->setValue(largest);
  Named<QDoubleSpinBox>(fresh, "TargetBox")->setValue(target);
  Compute(fresh);
  QCOMPARE(window.AnswerTexts(), fresh.AnswerTexts());
  for (int reduction = 0; reduction < 4; ++reduction) {
    QCOMPARE(window.AnswerMark(reduction), fresh.AnswerMark(reduction));
  }
  if (answersOnly) {
    // Cell for cell, the window asked for no more than the searches. The first curve is the one
    // computed before the change.
    QCOMPARE(log.Sorted(), searches.Sorted());
    QCOMPARE(window.CurvePoints(0), curve);
    for (int reduction = 0; reduction < 4; ++reduction) {
      const QList<QPointF> mark = window.AnswerMark(reduction);
      QCOMPARE(mark.size(), 1);
      QVERIFY(mark[0].x() <= window.CurvePoints(reduction).back().x());  // within the curve as drawn
    }
  } else {
    // With no curve reaching the target, the window must compute more than the searches alone.
    QVERIFY(log.Sorted().size() > searches.Sorted().size());
    QCOMPARE(window.CurvePoints(0), fresh.CurvePoints(0));
  }
}

// A saved picture must carry its own title, answers, data set and version, since it is read
// without the window.
void PowerCurvesDetailsTest::PictureReadsAlone() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  Compute(window);
  const QStringList answers = window.AnswerTexts();
  const QStringList legend = window.LegendNames();
  QCOMPARE(legend, (QStringList{"30 %", "50 %", "70 %", "90 %"}));

  const quorvel::ui::PictureTexts texts = window.PictureTextsNow();
  QCOMPARE(texts.title, QString("Power curves: Lower 95% confidence limit of effect (difference in means) > 0; "
                                "target power 80 %"));
  QVERIFY(texts.notes.size() == 3);
  QVERIFY(texts.notes[0].startsWith("In brackets: "));
  QVERIFY(texts.notes[0].contains("300 simulated trials per size"));
  QCOMPARE(texts.notes[0], Named<QLabel>(window, "RangeNote")->text());
  QVERIFY2(texts.notes[1].startsWith(QStringLiteral("Data set: %1 hauls, %2 with catches, mean ")
                                         .arg(program.model.data.AllHauls)
                                         .arg(program.model.data.CatchHaulCount)),
           qPrintable(texts.notes[1]));
  // The mean is written in the picture as the main program's mean box shows it, spaces trimmed.
  QVERIFY(texts.notes[1].contains(QString::fromStdString(program.fields.Text(Field::MeanEntryBox)).trimmed()));
  QCOMPARE(texts.notes[2], QString("Quorvel 1.0.0"));

  QTemporaryDir folder;
  // Any problem reported while saving fails the test with its text.
  window.reportProblem = [](const QString& text) { QFAIL(qPrintable(text)); };
  QVERIFY(window.SavePicture(folder.filePath("a.svg")));
  const QByteArray drawing = FileBytes(folder.filePath("a.svg"));
  QVERIFY(drawing.contains("target power 80 %"));
  for (const QString& answer : answers) QVERIFY2(drawing.contains(answer.toUtf8()), qPrintable(answer));
  QVERIFY(drawing.contains(texts.notes[1].toUtf8()));
  QVERIFY(drawing.contains("Quorvel 1.0.0"));
  // The screen's legend is as it was.
  QCOMPARE(window.LegendNames(), legend);

  // The PNG is the chart with room for the texts above and below it.
  QVERIFY(window.SavePicture(folder.filePath("a.png")));
  const QImage picture(folder.filePath("a.png"));
  QVERIFY(!picture.isNull());
  const QWidget* chart = window.findChild<QWidget*>("Tabs");
  // Half the chart's height plus 60 is the least height that leaves room for the texts above and
  // below it.
  QVERIFY(picture.height() > chart->height() / 2 + 60);
  QVERIFY(window.SavePicture(folder.filePath("a.pdf")));
  // A PDF file begins with "%PDF".
  QVERIFY(FileBytes(folder.filePath("a.pdf")).startsWith("%PDF"));
}

// The largest answer divided by the smallest decides the axis. 2000/50 = 40 and 420/20 = 21 are
// logarithmic, while 400/20 = 20 and 400/100 = 4 are not, so only a ratio above 20 turns it on.
void PowerCurvesDetailsTest::SpreadAnswersGetALogarithmicAxis_data() {
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<bool>("logarithmic");
  QTest::newRow("40 times") << QList<int>{2000, 400, 100, 50} << true;
  QTest::newRow("21 times") << QList<int>{420, 200, 40, 20} << true;
  QTest::newRow("20 times") << QList<int>{400, 200, 40, 20} << false;
  QTest::newRow("4 times") << QList<int>{400, 300, 200, 100} << false;
}

void PowerCurvesDetailsTest::SpreadAnswersGetALogarithmicAxis() {
  QFETCH(QList<int>, answers);
  QFETCH(bool, logarithmic);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  // Each answer is exactly its step, whatever the target.
  window.successesAt = StepAt(program.model, {answers[0], answers[1], answers[2], answers[3]});
  Compute(window);
  for (int reduction = 0; reduction < 4; ++reduction) {
    QVERIFY2(window.AnswerTexts()[reduction].contains(QStringLiteral(": %1 hauls (").arg(answers[reduction])),
             qPrintable(window.AnswerTexts()[reduction]));
  }
  QCOMPARE(window.LogarithmicSizes(), logarithmic);
  QCOMPARE(Named<QCheckBox>(window, "LogScaleBox")->isChecked(), logarithmic);
}

// The first computation picks a logarithmic axis for a 40-times spread. Once the user unticks the
// box, a new computation with the same spread must not tick it again.
void PowerCurvesDetailsTest::UsersScaleChoiceHolds() {
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  window.successesAt = StepAt(program.model, {2000, 400, 100, 50});
  Compute(window);
  QVERIFY(window.LogarithmicSizes());
  Named<QCheckBox>(window, "LogScaleBox")->click();
  QVERIFY(!window.LogarithmicSizes());
  // Computed again for other answers as spread: the user's choice stays.
  Named<QSpinBox>(window, "TrialsBox")->setValue(FewTrials - 1);
  QVERIFY(Ends(window));
  QVERIFY(!window.LogarithmicSizes());
  Named<QCheckBox>(window, "LogScaleBox")->click();
  QVERIFY(window.LogarithmicSizes());
}

// Worked rows: 42 / 1.4 = 30 days, and 30 × 1250.50 = 37515. 42 / 1.39 ≈ 30.2 is rounded up to 31
// days, costing 31 × 0.5 = 15.5. With ',' as separator, 30 × 2.25 is written 67,5. The expected
// animals, 10.5 and 7.35, are shown as 11 and 7.
void PowerCurvesDetailsTest::AnswersInFieldUnits_data() {
  QTest::addColumn<QString>("separator");
  QTest::addColumn<QString>("haulsPerDay");
  QTest::addColumn<QString>("costPerDay");
  QTest::addColumn<QString>("units");
  QTest::addColumn<QString>("problem");
  // 42 hauls of a data set of mean 0.5: 10.5 animals in the control gear,
  // 7.35 in the gear that catches 30 % fewer.
  QTest::newRow("none") << "." << "" << "" << "" << "";
  QTest::newRow("days") << "." << "1.4" << ""
                        << "42 hauls = 30 days at sea; expected catch 11 animals in control gear, 7 in modified gear"
                        << "";
  QTest::newRow("days and cost") << "." << "1.4" << "1250.50"
                                 << "42 hauls = 30 days at sea, cost 37515; expected catch 11 animals in control "
                                    "gear, 7 in modified gear"
                                 << "";
  QTest::newRow("a day short") << "." << "1.39" << "0.5"
                               << "42 hauls = 31 days at sea, cost 15.5; expected catch 11 animals in control gear, "
                                  "7 in modified gear"
                               << "";
  QTest::newRow("the user's separator") << "," << "1,4" << "2,25"
                                        << "42 hauls = 30 days at sea, cost 67,5; expected catch 11 animals in "
                                           "control gear, 7 in modified gear"
                                        << "";
  QTest::newRow("no hauls a day") << "." << "0" << "" << ""
                                  << "Hauls per day: a number above 0, such as 1.2.";
  QTest::newRow("not a number") << "." << "1.4x" << "" << ""
                                << "Hauls per day: a number above 0, such as 1.2.";
  QTest::newRow("a cost alone") << "." << "" << "100" << "" << "A cost per day needs the hauls per day.";
  QTest::newRow("a cost with a currency") << "." << "2" << "$100" << ""
                                          << "Cost per day: a number of 0 or more, without a currency.";
}

void PowerCurvesDetailsTest::AnswersInFieldUnits() {
  QFETCH(QString, separator);
  QFETCH(QString, haulsPerDay);
  QFETCH(QString, costPerDay);
  QFETCH(QString, units);
  QFETCH(QString, problem);
  FreshProgram program(quorvel::NumberFormat{separator.toStdString()});
  // 10 hauls, 5 of them with one animal: mean 0.5.
  for (int count = 1; count <= 15; ++count) program.fields.SetText(quorvel::CatchEdit(count), count == 1 ? "5" : "0");
  program.fields.SetText(Field::AllHaulsEdit, "10");
  program.model.PriorsArrayWorks();
  QCOMPARE(program.model.data.DataMean, 0.5f);

  PowerCurvesWindow window(program.model);
  // With these steps the first reduction, 30 %, answers 42 hauls.
  window.successesAt = StepAt(program.model, {42, 30, 20, 10});
  Compute(window);
  Named<QLineEdit>(window, "HaulsPerDayBox")->setText(haulsPerDay);
  Named<QLineEdit>(window, "CostPerDayBox")->setText(costPerDay);
  // The field units, when given, form a second line under the answer.
  const QStringList lines = window.AnswerTexts()[0].split('\n');
  QVERIFY2(lines[0].startsWith("30 %: 42 hauls ("), qPrintable(lines[0]));
  QCOMPARE(lines.size(), units.isEmpty() ? 1 : 2);
  if (!units.isEmpty()) QCOMPARE(lines[1], units);
  // A bad input leaves the answer on one line and is explained in this label instead.
  QCOMPARE(Named<QLabel>(window, "FieldUnitsProblem")->text(), problem);
  // Emptied, the answers are as before.
  Named<QLineEdit>(window, "HaulsPerDayBox")->clear();
  Named<QLineEdit>(window, "CostPerDayBox")->clear();
  // Emptying both boxes removes the second line again.
  QCOMPARE(window.AnswerTexts()[0], lines[0]);
}

void PowerCurvesDetailsTest::NumberBoxesWriteTheProgramsDigits() {
  // With this locale made the default, a plain spin box writes other digits. The window's number
  // boxes must still write the program's digits, with its separator as the decimal mark.
  const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
  QLocale::setDefault(arabic);
  {
    // The test can see the fault: a plain box in this locale writes other digits.
    QSpinBox plain;
    plain.setRange(0, 100000);
    plain.setValue(2000);
    QVERIFY2(plain.text() != "2000", qPrintable(plain.text()));
  }
  const QString separator = QStringLiteral("\u066b");
  FreshProgram program(quorvel::NumberFormat{separator.toStdString()});
  PowerCurvesWindow window(program.model);
  auto* trials = Named<QSpinBox>(window, "TrialsBox");
  auto* target = Named<QDoubleSpinBox>(window, "TargetBox");
  trials->setValue(12000);
  QCOMPARE(trials->text(), QString("12000"));
  // A size of 0 is shown by the word "automatic", and a set size gets " hauls" after it.
  QCOMPARE(Named<QSpinBox>(window, "LargestBox")->text(), QString("automatic"));
  Named<QSpinBox>(window, "LargestBox")->setValue(1500);
  QCOMPARE(Named<QSpinBox>(window, "LargestBox")->text(), QString("1500 hauls"));
  QCOMPARE(target->text(), QString("80") + separator + "0 %");
  // Typed with the user's separator, read back.
  auto* typed = target->findChild<QLineEdit*>();
  typed->selectAll();
  QTest::keyClicks(target, "72");
  // The separator is put straight into the box's line edit rather than typed as a key.
  typed->insert(separator + "5");
  QTest::keyClick(target, Qt::Key_Enter);
  // 72, the separator and 5 read back as 72.5.
  QCOMPARE(target->value(), 72.5);
  // The progress bar's percentage too.
  for (const QProgressBar* progress : window.findChildren<QProgressBar*>()) {
    QCOMPARE(progress->text(), QString("0%"));
  }
  // Reached only if every check passed. init sets the C locale again before the next test anyway.
  QLocale::setDefault(QLocale::c());
}

void PowerCurvesDetailsTest::EscapeCloses_data() {
  QTest::addColumn<QString>("focus");
  QTest::newRow("a number box") << "TrialsBox";
  QTest::newRow("a field units box") << "HaulsPerDayBox";
  QTest::newRow("a check box") << "LogScaleBox";
  QTest::newRow("the tabs") << "Tabs";
}

// Escape must close the window whatever control has focus. The window is waited active first, so
// the key reaches the focused control.
void PowerCurvesDetailsTest::EscapeCloses() {
  QFETCH(QString, focus);
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  window.successesAt = StepAt(program.model, {400, 300, 200, 100});
  Compute(window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* control = Named<QWidget>(window, qPrintable(focus));
  control->setFocus();
  QTest::keyClick(control, Qt::Key_Escape);
  QVERIFY(!window.isVisible());
}

// The frame, title bar included, must begin inside the screen's available area, start before its
// bottom-right corner, and be no wider than it. The minimum size hint is printed when the width
// check fails.
void PowerCurvesDetailsTest::TitleBarLiesOnTheScreen() {
  // Run also with QT_SCALE_FACTOR=2, which halves the screen the window sees.
  FreshProgram program;
  PowerCurvesWindow window(program.model);
  window.successesAt = StepAt(program.model, {400, 300, 200, 100});
  Compute(window);
  const QRect screen = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  QVERIFY2(frame.top() >= screen.top() && frame.left() >= screen.left(),
           qPrintable(QStringLiteral("frame at %1,%2 on a screen from %3,%4")
                          .arg(frame.left())
                          .arg(frame.top())
                          .arg(screen.left())
                          .arg(screen.top())));
  QVERIFY(frame.top() < screen.bottom() && frame.left() < screen.right());
  QVERIFY2(frame.width() <= screen.width(),
           qPrintable(QStringLiteral("%1 wide on %2, at least %3")
                          .arg(frame.width())
                          .arg(screen.width())
                          .arg(window.minimumSizeHint().width())));
}

QTEST_MAIN(PowerCurvesDetailsTest)
#include "power_curves_details_test.moc"
