// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_file.h"

#include <QDateTime>
#include <QFileInfo>

#include "io/whole_file.h"
#include "report/html_report.h"
#include "report/pdf_report.h"

namespace quorvel::report {

// QFileInfo's suffix is the text after the last dot, so "run.final.PDF" gives Pdf but
// "run.pdf.txt" and a name with no dot give nothing.
std::optional<ReportKind> ReportKindOf(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  if (suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) return ReportKind::Pdf;
  if (suffix.compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0) return ReportKind::Html;
  return std::nullopt;
}

QByteArray ReportBytes(const Document& document, ReportKind kind) {
  // Every kind other than Pdf falls through to the HTML writer.
  if (kind == ReportKind::Pdf) return PdfReport(document);
  return QByteArray::fromStdString(HtmlReport(document));
}

std::optional<QString> WriteReport(const QString& path, const Document& document) {
  const std::optional<ReportKind> kind = ReportKindOf(path);
  // The ending is checked before any bytes are built, so a name with another ending never lays out
  // a PDF or touches the file.
  if (!kind) return QStringLiteral("cannot be written: a report's name ends in .pdf or .html");
  if (const std::optional<QString> reason = io::WriteWholeFile(path, ReportBytes(document, *kind))) {
    // WriteWholeFile's own reason gets the same "cannot be written: " prefix as a bad ending.
    return QStringLiteral("cannot be written: %1").arg(*reason);
  }
  return std::nullopt;
}

std::string ReportDate() {
  bool given = false;
  // toLongLong clears `given` when the variable is unset or not a whole number, so a malformed
  // value falls back to the current day.
  const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&given);
  const QDateTime when = given ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : QDateTime::currentDateTimeUtc();
  return when.date().toString(Qt::ISODate).toStdString();
}

}  // namespace quorvel::report
