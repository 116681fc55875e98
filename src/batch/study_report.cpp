// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/study_report.h"

#include <QFileInfo>

#include "report/report_contents.h"
#include "report/report_file.h"
#include "report/reproduce_command.h"

namespace quorvel::batch {

namespace {

QString Path(const std::string& file) { return QString::fromStdString(file); }

std::string FileName(const std::string& path) { return QFileInfo(Path(path)).fileName().toStdString(); }

// Mean and variance come before a data file; with neither, the origin keeps its default kind. A
// file's digest is empty when none was given.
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

// An explicit name comes first, then the study file's name up to its last dot ("trip.v2.qst" gives
// "trip.v2"), then the untitled name.
std::string StudyName(const BatchOptions& options) {
  if (options.studyName) return *options.studyName;
  if (options.studyFile) return QFileInfo(Path(*options.studyFile)).completeBaseName().toStdString();
  return report::UntitledStudy;
}

std::string Reproduce(const BatchOptions& options, const PowerOutputs& power, const report::DataOrigin& origin) {
  report::ReproduceRequest request = report::ReproduceRequestOf(power.request, power.fieldRates, origin, options.runs);
  request.studyName = StudyName(options);
  // This expects options.reportFile to be set. Only the file name, not its directory, goes into
  // the command.
  request.reportName = FileName(*options.reportFile);
  return report::ReproduceCommand(request);
}

}  // namespace

// The origin is set before Reproduce, which reads it. Data, settings and test come from the
// records as the run left them.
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
  sources.reproduce = Reproduce(options, run.power, sources.origin);
  return report::BuildReport(sources);
}

std::optional<std::string> WriteStudyReport(const BatchOptions& options, const report::Document& document) {
  const QString path = Path(*options.reportFile);
  // A failed write becomes one line: program prefix, path, then the writer's message.
  if (const std::optional<QString> fault = report::WriteReport(path, document)) {
    return "quorvel-batch: " + path.toStdString() + ": " + fault->toStdString();
  }
  return std::nullopt;
}

}  // namespace quorvel::batch
