// SPDX-License-Identifier: GPL-3.0-or-later
// A report as plain data: a title block, then sections of paragraphs,
// tables, charts and verbatim texts, in the order they are read. One
// builder decides what a study's report says (report_contents.h); the PDF
// and the HTML writers only lay it out, so both documents say the same.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "report/chart.h"

namespace quorvel::report {

struct Paragraph {
  std::string text;
  bool note = false;  // a smaller aside: how to read what is above it
};

// Lines each beginning with a bullet.
struct BulletList {
  std::vector<std::string> items;
};

struct Table {
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> rows;
  // Columns whose entries are figures: set right-aligned under each other.
  std::vector<bool> figures;
  // A table of labels and values side by side, without a heading row.
  bool facts = false;
};

// A text shown as it stands, in a fixed-width font: a file, a command.
struct Verbatim {
  std::string text;
};

using Block = std::variant<Paragraph, BulletList, Table, Chart, Verbatim>;

struct Section {
  std::string heading;
  std::vector<Block> blocks;
  bool appendix = false;  // begins the appendix (a new page in print)
};

struct Document {
  std::string title;     // the study's name
  std::string subtitle;  // what kind of document this is
  std::vector<std::pair<std::string, std::string>> facts;  // the title block: label, value
  std::string question;  // the one sentence the study answers
  std::vector<Section> sections;
  // Carried with the document: the PDF attaches them, the HTML shows them.
  std::string studyJson;  // quorvel-study.json
  std::string reproduce;  // reproduce.txt
  std::string footer;     // a line at the foot of every printed page
};

// The names the two carried files have in a PDF.
inline constexpr const char* StudyAttachmentName = "quorvel-study.json";
inline constexpr const char* ReproduceAttachmentName = "reproduce.txt";

}  // namespace quorvel::report
