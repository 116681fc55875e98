// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture of the power curves window over the default data at
// the window's own trials per size (or TRIALS) and resamples, and says how
// long the curves and the data uncertainty took to appear; with a second
// file, a picture of the window on its Assurance tab too:
// power_curves_picture FILE.png [TRIALS [ASSURANCE.png]]. Run by
// scripts/picture-power-curves.
#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "model/headless_program.h"
#include "ui/power_curves_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: power_curves_picture FILE.png [TRIALS [ASSURANCE.png]]\n");
    return 2;
  }
  quorvel::HeadlessProgram program;
  quorvel::Model& model = program.model;
  model.SetUpGrid();  // the records as the main window's first showing leaves them

  quorvel::ui::PowerCurvesWindow window(model);
  if (argc >= 3) window.findChild<QSpinBox*>("TrialsBox")->setValue(QString::fromLocal8Bit(argv[2]).toInt());
  // The longest the event loop waited between two ticks while the curves
  // were computed: how responsive the windows stayed.
  QElapsedTimer clock, sinceTick;
  qint64 longestPause = 0;
  QTimer ticks;
  ticks.setInterval(5);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    if (window.Computing()) longestPause = std::max(longestPause, sinceTick.elapsed());
    sinceTick.restart();
  });
  clock.start();
  sinceTick.start();
  ticks.start();
  window.Open();
  if (!QTest::qWaitFor([&window] { return !window.CurvePoints(0).isEmpty(); }, 120000)) {
    std::fprintf(stderr, "power_curves_picture: no curve appeared\n");
    return 1;
  }
  const qint64 firstPoints = clock.elapsed();
  qint64 curvesDone = -1;
  const bool ended = QTest::qWaitFor(
      [&] {
        if (curvesDone < 0 && window.StatusText().startsWith("Resamples: ")) curvesDone = clock.elapsed();
        return !window.Computing();
      },
      600000);
  if (!ended || !window.Complete()) {
    std::fprintf(stderr, "power_curves_picture: %s\n", qPrintable(window.StatusText()));
    return 1;
  }
  std::printf("first curve points after %lld ms, all curves after %lld ms, the data uncertainty too after %lld ms "
              "on %d threads\n",
              static_cast<long long>(firstPoints), static_cast<long long>(curvesDone),
              static_cast<long long>(window.LastComputeMilliseconds()), QThread::idealThreadCount());
  std::printf("longest pause of the event loop while computing: %lld ms\n", static_cast<long long>(longestPause));
  std::printf("%s\n", qPrintable(window.AnswerTexts().join("\n")));
  QTest::qWait(200);  // the last points drawn
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "power_curves_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 4) {
    window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(1);
    QTest::qWait(200);
    if (!window.grab().save(QString::fromLocal8Bit(argv[3]))) {
      std::fprintf(stderr, "power_curves_picture: cannot write %s\n", argv[3]);
      return 1;
    }
  }
  return 0;
}
