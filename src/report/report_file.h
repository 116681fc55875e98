// SPDX-License-Identifier: GPL-3.0-or-later
// A report written to its file: PDF or HTML by the name's ending, whole or
// not at all, as a study is saved.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "report/report_document.h"

namespace quorvel::report {

enum class ReportKind { Pdf, Html };

// By the name's ending, in any case: ".pdf" or ".html"; nothing otherwise.
std::optional<ReportKind> ReportKindOf(const QString& fileName);

// The document's bytes in that kind. A PDF needs a QGuiApplication.
QByteArray ReportBytes(const Document& document, ReportKind kind);

// Nothing when written, else the reason, "cannot be written: ...". A file
// that was there stays as it was when the report cannot be written.
std::optional<QString> WriteReport(const QString& path, const Document& document);

// The day a report is dated: SOURCE_DATE_EPOCH's day when it is set (for
// a report made again to the byte), else today's, in UTC, YYYY-MM-DD.
std::string ReportDate();

}  // namespace quorvel::report
