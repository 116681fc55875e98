// SPDX-License-Identifier: GPL-3.0-or-later
// A report as a PDF on A4: the text and tables laid out by a QTextDocument,
// the charts painted as vectors in their place, a footer on every page, and
// the study file and the command that writes the report again attached.
// Needs a QGuiApplication (the offscreen platform will do), for fonts.
#pragma once

#include <QByteArray>

#include "report/report_document.h"

namespace quorvel::report {

QByteArray PdfReport(const Document& document);

}  // namespace quorvel::report
