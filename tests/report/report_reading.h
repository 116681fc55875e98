// SPDX-License-Identifier: GPL-3.0-or-later
// Reports read back as a reader gets them: the text of a PDF by poppler's
// pdftotext, the text of an HTML report by an XML reader (which also
// proves it well-formed), and the figures every report must hold.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>
#include <string>
#include <vector>

#include "io/real_texts.h"
#include "stats/number_texts.h"

namespace quorvel::report::test {

struct ToolRun {
  int exitStatus = -1;
  QByteArray output;
  QByteArray errors;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments, const QString& folder = {},
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(180000)) << program.toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The PDF's text; lines as pdftotext reads them.
inline QString PdfText(const QString& pdf) {
  const ToolRun run = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_EQ(run.exitStatus, 0) << run.errors.toStdString();
  return QString::fromUtf8(run.output);
}

// The text a reader of the HTML sees (style and chart drawing left out);
// nothing when it is not well-formed.
inline std::optional<QString> HtmlText(const QByteArray& html) {
  QXmlStreamReader reader(html);
  QString text;
  int hidden = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && (reader.name() == u"style" || reader.name() == u"svg")) ++hidden;
    if (reader.isEndElement() && (reader.name() == u"style" || reader.name() == u"svg")) --hidden;
    if (reader.isCharacters() && hidden == 0) text += reader.text();
    if (reader.isEndElement() || reader.isStartElement()) text += QLatin1Char(' ');
  }
  if (reader.hasError()) {
    ADD_FAILURE() << "not well-formed: " << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    return std::nullopt;
  }
  return text;
}

inline std::string Separated(const std::string& dotted, const std::string& separator) {
  const std::size_t point = dotted.find('.');
  return point == std::string::npos ? dotted : dotted.substr(0, point) + separator + dotted.substr(point + 1);
}

// The figures a report of this JSON output must hold, as the report writes
// them: the grid's texts with their intervals to one decimal, as the window
// shows them; every cell's and target answer's figures in full, as JSON has
// them; all with the user's separator.
inline std::vector<std::string> FiguresOf(const QJsonObject& json, const std::string& separator) {
  const NumberFormat format{separator};
  const auto tenths = [&](const QJsonValue& value) { return FixedText(value.toDouble(), format); };
  const auto full = [&](const QJsonValue& value) { return Separated(io::RealText(value.toDouble()), separator); };
  std::vector<std::string> figures;
  const QJsonArray grid = json["grid"].toArray();
  for (const QJsonValue& cellValue : json["cells"].toArray()) {
    const QJsonObject cell = cellValue.toObject();
    const QString shown = grid[cell["row"].toInt()].toArray()[cell["column"].toInt()].toString().trimmed();
    figures.push_back(shown.toStdString() + " (" + tenths(cell["low"]) + "\u2013" + tenths(cell["high"]) + ")");
    for (const char* member : {"power", "low", "high"}) figures.push_back(full(cell[member]));
  }
  if (json.contains("target_power")) {
    for (const QJsonValue& answerValue : json["target_power"].toObject()["results"].toArray()) {
      const QJsonObject answer = answerValue.toObject();
      if (!answer["reached"].toBool()) continue;
      figures.push_back(std::to_string(answer["hauls_low"].toInt()) + "\u2013" +
                        std::to_string(answer["hauls_high"].toInt()));
      figures.push_back(full(answer["power"]) + " (" + tenths(answer["power_low"]) + "\u2013" +
                        tenths(answer["power_high"]) + ")");
      for (const char* member : {"power_low", "power_high"}) figures.push_back(full(answer[member]));
    }
  }
  if (json.contains("data_uncertainty")) {
    const QJsonObject uncertainty = json["data_uncertainty"].toObject();
    for (const QJsonValue& resultValue : uncertainty["results"].toArray()) {
      const QJsonObject result = resultValue.toObject();
      if (!result["assurance"].isNull()) figures.push_back(tenths(result["assurance"]) + " %");
      figures.push_back(std::to_string(result["reached"].toInt()) + " of " +
                        std::to_string(uncertainty["resamples"].toInt() - result["not_evaluable"].toInt()));
    }
  }
  return figures;
}

// Each figure that the text lacks, named.
inline void ExpectHoldsFigures(const QString& text, const std::vector<std::string>& figures) {
  ASSERT_FALSE(figures.empty());
  // pdftotext may break a long line anywhere a blank is: compare with the
  // text's blanks and line ends made one.
  const QString joined = text.simplified();
  for (const std::string& figure : figures) {
    EXPECT_TRUE(joined.contains(QString::fromStdString(figure))) << "missing: " << figure;
  }
}

}  // namespace quorvel::report::test
