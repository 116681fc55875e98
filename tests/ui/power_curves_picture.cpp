// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the picture of the power curves window over the default data at
// the window's own trials per size (or TRIALS), and says how long the
// curves took to appear: power_curves_picture FILE.png [TRIALS]. Run by
// scripts/picture-power-curves.
#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "model/headless_program.h"
#include "ui/power_curves_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: power_curves_picture FILE.png [TRIALS]\n");
    return 2;
  }
  quorvel::HeadlessProgram program;
  quorvel::Model& model = program.model;
  model.SetUpGrid();  // the records as the main window's first showing leaves them

  quorvel::ui::PowerCurvesWindow window(model);
  if (argc == 3) window.findChild<QSpinBox*>("TrialsBox")->setValue(QString::fromLocal8Bit(argv[2]).toInt());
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
  if (!QTest::qWaitFor([&window] { return !window.Computing(); }, 120000) || !window.Complete()) {
    std::fprintf(stderr, "power_curves_picture: %s\n", qPrintable(window.StatusText()));
    return 1;
  }
  std::printf("first curve points after %lld ms, all curves after %lld ms on %d threads\n",
              static_cast<long long>(firstPoints), static_cast<long long>(window.LastComputeMilliseconds()),
              QThread::idealThreadCount());
  std::printf("longest pause of the event loop while computing: %lld ms\n", static_cast<long long>(longestPause));
  std::printf("%s\n", qPrintable(window.AnswerTexts().join("\n")));
  QTest::qWait(200);  // the last points drawn
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "power_curves_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
