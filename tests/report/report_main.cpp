// SPDX-License-Identifier: GPL-3.0-or-later
// The report's tests draw PDFs in the process: Qt Gui on the offscreen
// platform, as quorvel-batch has it.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
