// SPDX-License-Identifier: GPL-3.0-or-later
// A report as one self-contained HTML file: its style inline, its charts
// inline SVG, no script and nothing fetched, readable on a phone and
// printable. Its appendix shows the study file and the command line. It is
// also well-formed XML, so that any XML reader can check it.
#pragma once

#include <string>

#include "report/report_document.h"

namespace quorvel::report {

std::string HtmlReport(const Document& document);

// Text made safe inside an HTML element or attribute.
std::string HtmlEscaped(const std::string& text);

}  // namespace quorvel::report
