// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/manual_page.h"

#include <algorithm>

namespace quorvel::batch {

namespace {

// A template line that begins with a roff comment followed by "#" is a directive; if the page were
// read without being processed, roff would skip these lines as comments.
constexpr std::string_view Directive = ".\\\" #";

// "FILE|-": an alternative in capitals is a placeholder (italic); the others
// are typed as they stand (bold).
std::string ValueInRoff(const std::string& valueName) {
  std::string roff;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = valueName.find('|', start);
    const std::string alternative = valueName.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // An alternative counts as a placeholder only if it has at least one capital and no lowercase
    // letter: "FILE|-" gives "\fIFILE\fR|\fB\-\fR".
    const bool placeholder = std::any_of(alternative.begin(), alternative.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                             std::none_of(alternative.begin(), alternative.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    roff += (placeholder ? "\\fI" : "\\fB") + RoffText(alternative) + "\\fR";
    if (bar == std::string::npos) return roff;
    roff += "|";
    start = bar + 1;
  }
}

// The row's line of --help as a sentence: a capital, the default, a full stop.
std::string Sentence(const BatchOption& option) {
  std::string sentence = option.description;
  // Only an ASCII lowercase first letter is raised to a capital.
  if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
  if (!option.defaultText.empty()) sentence += " (default: " + option.defaultText + ")";
  if (sentence.empty() || sentence.back() != '.') sentence += '.';
  // Escaped after the default is added, so the default text is escaped too.
  return RoffText(sentence);
}

std::string OptionEntries(const std::vector<BatchOption>& table) {
  std::string entries;
  for (const BatchOption& option : table) {
    // A .TP entry: the bold option name, with its dashes escaped, as the tag line, and the
    // sentence on the next line as its body.
    entries += ".TP\n\\fB\\-\\-" + RoffText(option.name) + "\\fR";
    if (!option.valueName.empty()) entries += " " + ValueInRoff(option.valueName);
    entries += "\n" + Sentence(option) + "\n";
  }
  return entries;
}

bool HasOption(const std::vector<BatchOption>& table, std::string_view name) {
  return std::any_of(table.begin(), table.end(), [&](const BatchOption& option) { return option.name == name; });
}

}  // namespace

std::string RoffText(std::string_view text) {
  std::string roff;
  // A text line starting with "." or "'" would be read as a roff request; the leading "\&" keeps
  // it as plain text.
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) roff = "\\&";
  for (char c : text) {
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

ManualPageResult ManualPage(std::string_view pageTemplate, const std::vector<BatchOption>& table) {
  struct OpenBlock {
    std::size_t line;  // of its #if-option, for a message
    bool kept;
  };
  std::vector<OpenBlock> blocks;  // the #if-options around the current line
  // The innermost block's flag already takes in every outer block, because each block is pushed
  // with keeping() folded in.
  const auto keeping = [&] { return blocks.empty() || blocks.back().kept; };
  ManualPageResult result;
  bool listed = false;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < pageTemplate.size();) {
    // A last line with no newline ends at the template's end, and a final newline adds no empty
    // line.
    const std::size_t end = std::min(pageTemplate.find('\n', start), pageTemplate.size());
    const std::string_view line = pageTemplate.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    const std::string at = "line " + std::to_string(lineNumber) + ": ";
    if (!line.starts_with(Directive)) {
      // Directive lines are never copied to the page, and every copied line gets "\n" even if the
      // template's last line had none.
      if (keeping()) result.page.append(line).append("\n");
      continue;
    }
    const std::string_view directive = line.substr(Directive.size());
    if (directive == "options") {
      if (listed) return {"", at + "a second #options"};
      // #options is allowed once, and never inside a block, so the option list can never be
      // dropped by an #if-option.
      if (!blocks.empty()) return {"", at + "#options inside the #if-option of line " + std::to_string(blocks.back().line)};
      result.page += OptionEntries(table);
      listed = true;
    } else if (directive.starts_with("if-option ")) {
      const std::string_view name = directive.substr(std::string_view("if-option ").size());
      // HasOption needs an exact match with an option's name; directives inside dropped blocks are
      // still checked, so a bad one fails even where nothing is kept.
      if (name.empty()) return {"", at + "#if-option names no option"};
      // A block inside a dropped block is dropped with it.
      blocks.push_back({lineNumber, keeping() && HasOption(table, name)});
    } else if (directive == "end-if") {
      if (blocks.empty()) return {"", at + "#end-if without #if-option"};
      blocks.pop_back();
    } else {
      return {"", at + "unknown directive #" + std::string(directive)};
    }
  }
  // The innermost unclosed block is the one reported, by the line of its #if-option.
  if (!blocks.empty()) return {"", "line " + std::to_string(blocks.back().line) + ": #if-option without #end-if"};
  if (!listed) return {"", "no #options line"};
  return result;
}

}  // namespace quorvel::batch
