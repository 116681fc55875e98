// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the README's pictures of the power curves window into a folder:
// the curves out of date after a change of the settings, the picture Save
// picture... writes, and the Sensitivity tab with its heat map and the rate
// map. curves_window_pictures FOLDER [TRIALS]; run by
// scripts/picture-curves-window on a virtual screen with a window manager,
// whose frame the screenshots then show.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

#include "model/fields.h"
#include "model/headless_program.h"
#include "ui/power_curves_window.h"
#include "ui/sensitivity_tab.h"

namespace {

constexpr int WaitMilliseconds = 600000;

// The window as the screen shows it, frame included, when ImageMagick's
// import can take it from the X server; else the window's own drawing.
bool Screenshot(QWidget& window, const QString& path) {
  QTest::qWait(800);  // drawn, and placed by the window manager
  const QRect frame = window.frameGeometry();
  const QString crop =
      QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
  if (QGuiApplication::platformName() == "xcb" &&
      QProcess::execute("import", {"-window", "root", "-crop", crop, "+repage", path}) == 0) {
    return true;
  }
  return window.grab().save(path);
}

template <class Control>
Control* Named(QWidget& window, const char* name) {
  return window.findChild<Control*>(QString::fromLatin1(name));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: curves_window_pictures FOLDER [TRIALS]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int trials = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
  quorvel::HeadlessProgram program;
  program.model.SetUpGrid();

  quorvel::ui::PowerCurvesWindow window(program.model);
  window.resize(940, 900);
  Named<QSpinBox>(window, "TrialsBox")->setValue(trials);
  Named<QLineEdit>(window, "HaulsPerDayBox")->setText("12");
  Named<QLineEdit>(window, "CostPerDayBox")->setText("9500");
  window.Open();
  if (!QTest::qWaitFor([&window] { return !window.Computing(); }, WaitMilliseconds) || !window.Complete()) {
    std::fprintf(stderr, "curves_window_pictures: %s\n", qPrintable(window.StatusText()));
    return 1;
  }
  // The picture a user saves, of the curves as computed.
  const QString saved = folder + "/picture-power-curves.png";
  if (!window.SavePicture(saved)) {
    std::fprintf(stderr, "curves_window_pictures: cannot write %s\n", qPrintable(saved));
    return 1;
  }
  // The first reduction changed in the settings: the curves are out of date.
  program.fields.SetText(quorvel::Field::EffectEdit1, "40");
  window.Follow();
  if (!Screenshot(window, folder + "/screenshot-curves-out-of-date.png")) return 1;

  // The Sensitivity tab for the settings as they stand.
  Named<QPushButton>(window, "RecomputeButton")->click();
  Named<QTabWidget>(window, "Tabs")->setCurrentIndex(2);
  quorvel::ui::SensitivityTab& tab = window.Sensitivity();
  Named<QLineEdit>(window, "RateMapMeans")->setText("0.3; 0.74; 1.5");
  Named<QPushButton>(window, "ComputeRateMapButton")->click();
  if (!QTest::qWaitFor([&tab] { return !tab.Computing(); }, WaitMilliseconds)) return 1;
  Named<QComboBox>(window, "RateMapReduction")->setCurrentIndex(1);
  Named<QPushButton>(window, "ComputeMapButton")->click();
  if (!QTest::qWaitFor([&tab, &window] { return !tab.Computing() && !window.Computing(); }, WaitMilliseconds)) {
    return 1;
  }
  std::printf("%s\n", qPrintable(tab.StatusText()));
  if (!tab.SaveMapPicture(folder + "/picture-sensitivity-map.png")) return 1;
  return Screenshot(window, folder + "/screenshot-sensitivity.png") ? 0 : 1;
}
