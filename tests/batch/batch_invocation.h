// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch run in-process from a list of arguments, and its JSON read
// back, for the tests of the options, files and sweeps.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <string>
#include <vector>

#include "batch/batch_program.h"
#include "batch/program_arguments.h"

namespace quorvel::batch::test {

// The arguments decoded as main() decodes argv.
inline QStringList ArgumentsOf(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"quorvel-batch"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return ArgumentsAsGiven(static_cast<int>(argv.size()), argv.data());
}

inline BatchOutcome Invoke(const std::vector<std::string>& arguments, const SweepStreams* streams = nullptr) {
  return RunBatchProgram(ArgumentsOf(arguments), NumberFormat{}, streams);
}

inline QJsonObject JsonOf(std::string_view text) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text;
  return document.object();
}

inline std::string WriteFile(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
  EXPECT_EQ(out.write(bytes), bytes.size());
  return path.toStdString();
}

inline QByteArray Contents(const QString& path) {
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

}  // namespace quorvel::batch::test
