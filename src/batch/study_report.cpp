// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/study_report.h"

#include <QFileInfo>

#include "io/power_forms.h"
#include "report/report_contents.h"
#include "report/report_file.h"
#include "report/reproduce_command.h"
#include "stats/decimal_digits.h"

namespace quorvel::batch {

namespace {

QString Path(const std::string& file) { return QString::fromStdString(file); }

std::string FileName(const std::string& path) { return QFileInfo(Path(path)).fileName().toStdString(); }

report::DataOrigin OriginOf(const BatchOptions& options) {
  report::DataOrigin origin;
  if (options.RunsFromMeanAndVariance()) {
    origin.kind = report::DataOrigin::Kind::MeanAndVariance;
    origin.mean = *options.mean;
    origin.variance = *options.variance;
  } else if (options.dataFile) {
    origin.kind = report::DataOrigin::Kind::ObserverFile;
    origin.fileName = FileName(*options.dataFile);
    origin.sha256 = options.dataSha256.value_or("");
  }
  return origin;
}

std::string StudyName(const BatchOptions& options) {
  if (options.studyName) return *options.studyName;
  if (options.studyFile) return QFileInfo(Path(*options.studyFile)).completeBaseName().toStdString();
  return report::UntitledStudy;
}

std::string Reproduce(const BatchOptions& options) {
  report::ReproduceRequest request;
  request.studyName = StudyName(options);
  request.reportName = FileName(*options.reportFile);
  if (options.RunsFromMeanAndVariance()) {
    request.mean = options.mean;
    request.variance = options.variance;
  }
  request.runs = options.runs;
  if (options.targetPower) request.targetPower = io::TargetPowerText(*options.targetPower);
  request.precisionTrials = options.precisionTrials;
  request.maxHauls = options.maxHauls;
  request.dataUncertainty = options.dataUncertainty;
  if (options.curve) {
    request.curve = std::to_string(options.curve->from) + ":" + std::to_string(options.curve->to) + ":" +
                    std::to_string(options.curve->step);
  }
  if (options.mapPercents && !options.mapPercents->empty()) {
    const std::vector<std::int32_t>& percents = *options.mapPercents;
    const std::int32_t step = percents.size() > 1 ? percents[1] - percents[0] : 1;
    request.mapEffects = std::to_string(percents.front()) + ":" + std::to_string(percents.back()) + ":" +
                         std::to_string(step);
  }
  const auto joined = [](const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& part : texts) text += (text.empty() ? "" : ",") + part;
    return text;
  };
  if (options.mapMeans) request.mapMeans = joined(*options.mapMeans);
  if (options.mapRatios) request.mapRatios = joined(*options.mapRatios);
  if (options.haulsPerDay) request.haulsPerDay = PlainText(*options.haulsPerDay);
  if (options.costPerDay) request.costPerDay = PlainText(*options.costPerDay);
  std::string command = report::ReproduceCommand(request);
  if (options.dataFile) {
    // The observer file is not carried; the study holds the counts it gave.
    command = "# The data came from " + FileName(*options.dataFile) + "; the study holds the counts it gave.\n" + command;
  }
  return command;
}

}  // namespace

report::Document StudyReport(const BatchOptions& options, const NumberFormat& format, const RunForReport& run) {
  report::ReportSources sources;
  sources.studyName = StudyName(options);
  sources.date = report::ReportDate();
  sources.format = format;
  sources.window = run.window;
  sources.data = run.recordsAfter.data;
  sources.settings = run.recordsAfter.settings;
  sources.test = run.recordsAfter.test;
  sources.power = run.power;
  sources.origin = OriginOf(options);
  sources.study = run.boxesAfter;
  sources.reproduce = Reproduce(options);
  return report::BuildReport(sources);
}

std::optional<std::string> WriteStudyReport(const BatchOptions& options, const report::Document& document) {
  const QString path = Path(*options.reportFile);
  if (const std::optional<QString> fault = report::WriteReport(path, document)) {
    return "quorvel-batch: " + path.toStdString() + ": " + fault->toStdString();
  }
  return std::nullopt;
}

}  // namespace quorvel::batch
