// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_report.h"

namespace quorvel::report {

namespace {

// Charts are laid out at the width of a printed page's text, in points;
// the SVG then scales to whatever width the screen has.
constexpr double ChartWidth = 480;

// Inline stylesheet: on screen it keeps text to a readable measure and lets wide tables scroll; in
// print it sets A4 margins, keeps figures and table rows whole and starts appendix sections on a
// new page.
constexpr const char* Style = R"(
:root { color-scheme: light; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; color: #222; background: #fff;
       line-height: 1.45; margin: 0 auto; padding: 1.2em; max-width: 46em; font-size: 16px; }
h1 { font-size: 1.7em; margin: 0 0 0.1em; }
.subtitle { color: #555; margin: 0 0 0.8em; }
h2 { font-size: 1.25em; border-bottom: 1px solid #bbb; padding-bottom: 0.15em; margin: 1.4em 0 0.5em; }
p { margin: 0.5em 0; }
p.question { font-size: 1.1em; font-style: italic; border-left: 4px solid #0072b2; padding: 0.3em 0.8em;
             background: #f3f7fa; }
p.note { font-size: 0.88em; color: #444; }
.table { overflow-x: auto; margin: 0.6em 0; }
table { border-collapse: collapse; font-size: 0.9em; }
th, td { padding: 0.25em 0.6em; border-bottom: 1px solid #ddd; text-align: left; vertical-align: top; }
th { background: #eef1f4; border-bottom: 1px solid #999; }
td.figure, th.figure { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.facts th { background: none; font-weight: normal; color: #444; border-bottom: 1px solid #eee; }
table.facts td { border-bottom: 1px solid #eee; }
td.hash { font-family: "DejaVu Sans Mono", monospace; font-size: 0.85em; word-break: break-all; }
figure { margin: 0.8em 0; }
figure svg { width: 100%; height: auto; display: block; }
pre { font-family: "DejaVu Sans Mono", monospace; font-size: 0.8em; background: #f6f6f6; border: 1px solid #ddd;
      padding: 0.6em; overflow-x: auto; white-space: pre-wrap; word-break: break-all; }
footer { margin-top: 2em; font-size: 0.8em; color: #666; border-top: 1px solid #ddd; padding-top: 0.5em; }
@media (max-width: 600px) { body { font-size: 15px; padding: 0.7em; } th, td { padding: 0.2em 0.35em; } }
@media print {
  @page { size: A4; margin: 18mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; }
  figure, tr { break-inside: avoid; }
  section.appendix { break-before: page; }
  .table { overflow: visible; }
}
)";

// Builds one cell with its classes joined by a space: a figure with extraClass "hash" gives
// class="figure hash", and no classes give a bare tag. The text is escaped here, so callers pass
// it raw.
std::string Cell(const char* tag, const std::string& text, bool figure, const std::string& extraClass = "") {
  std::string classes = figure ? "figure" : "";
  if (!extraClass.empty()) classes += (classes.empty() ? "" : " ") + extraClass;
  return std::string("<") + tag + (classes.empty() ? "" : " class=\"" + classes + "\"") + ">" + HtmlEscaped(text) +
         "</" + tag + ">";
}

// Columns past the end of table.figures count as text, so figures may be shorter than the rows.
bool IsFigure(const Table& table, std::size_t column) { return column < table.figures.size() && table.figures[column]; }

void WriteTable(std::string& html, const Table& table) {
  // The wrapping div is what the .table rule lets scroll sideways on a narrow screen.
  html += "<div class=\"table\"><table" + std::string(table.facts ? " class=\"facts\"" : "") + ">\n";
  if (!table.heading.empty()) {
    html += "<thead><tr>";
    for (std::size_t i = 0; i < table.heading.size(); ++i) html += Cell("th", table.heading[i], IsFigure(table, i));
    html += "</tr></thead>\n";
  }
  html += "<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    html += "<tr>";
    // Each row writes as many cells as it holds, so rows of different lengths stay ragged rather
    // than padded.
    for (std::size_t i = 0; i < row.size(); ++i) {
      // In a table of facts the first column names what the others give.
      html += table.facts && i == 0 ? Cell("th", row[i], false) : Cell("td", row[i], IsFigure(table, i));
    }
    html += "</tr>\n";
  }
  html += "</tbody></table></div>\n";
}

// Visitor over a section's Block variant, appending each kind's markup to the shared html string
// in document order.
struct HtmlBlock {
  std::string& html;
  void operator()(const Paragraph& paragraph) const {
    html += std::string("<p") + (paragraph.note ? " class=\"note\"" : "") + ">" + HtmlEscaped(paragraph.text) + "</p>\n";
  }
  void operator()(const BulletList& list) const {
    html += "<ul>\n";
    for (const std::string& item : list.items) html += "<li>" + HtmlEscaped(item) + "</li>\n";
    html += "</ul>\n";
  }
  void operator()(const Table& table) const { WriteTable(html, table); }
  void operator()(const Chart& chart) const {
    // Each chart is laid out anew at ChartWidth points, and its title becomes the SVG's
    // description.
    html += "<figure>\n" + SvgOf(LayOut(chart, ChartWidth), chart.title) + "\n</figure>\n";
  }
  void operator()(const Verbatim& verbatim) const { html += "<pre>" + HtmlEscaped(verbatim.text) + "</pre>\n"; }
};

}  // namespace

std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  // The input size is only a lower bound, since each escaped character grows the result.
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      // Quotes are escaped as well, so the same result can go inside a quoted attribute value as
      // well as element text.
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string HtmlReport(const Document& document) {
  // Title and style go in the head; nothing is linked from outside, so the file stands alone.
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                     "<title>" + HtmlEscaped(document.title) + "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
  html += "<header>\n<h1>" + HtmlEscaped(document.title) + "</h1>\n<p class=\"subtitle\">" +
          HtmlEscaped(document.subtitle) + "</p>\n";
  // The document's label–value facts become the rows of a heading-less facts table, shown in the
  // header as label cells beside their values.
  Table facts{{}, {}, {}, true};
  for (const auto& [label, value] : document.facts) facts.rows.push_back({label, value});
  WriteTable(html, facts);
  html += "<p class=\"question\">" + HtmlEscaped(document.question) + "</p>\n</header>\n";
  for (const Section& section : document.sections) {
    // An appendix section carries class appendix, which the print style starts on a new page.
    html += std::string("<section") + (section.appendix ? " class=\"appendix\"" : "") + ">\n<h2>" +
            HtmlEscaped(section.heading) + "</h2>\n";
    for (const Block& block : section.blocks) std::visit(HtmlBlock{html}, block);
    // After an appendix's own blocks, the study JSON and the reproduce command follow as escaped
    // preformatted text, each introduced by its attachment name.
    if (section.appendix) {
      html += "<p>The study file (" + std::string(StudyAttachmentName) +
              "): save this text under that name to open it in Quorvel or with quorvel-batch --study.</p>\n";
      // Calling the visitor directly reuses the pre markup and escaping that Verbatim blocks get.
      HtmlBlock{html}(Verbatim{document.studyJson});
      html += "<p>The command that writes this report again from that file (" + std::string(ReproduceAttachmentName) +
              "):</p>\n";
      HtmlBlock{html}(Verbatim{document.reproduce});
    }
    html += "</section>\n";
  }
  html += "<footer>" + HtmlEscaped(document.footer) + "</footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace quorvel::report
