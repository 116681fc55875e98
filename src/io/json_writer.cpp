// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/json_writer.h"

#include <cassert>
#include <cmath>

#include "io/real_texts.h"
#include "stats/number_texts.h"

namespace quorvel::io {

namespace {

// Each nesting step of a Lines or Wrapped container puts its items this many blanks further in
// than the line the container begins on.
constexpr int IndentStep = 2;

// One byte of a string's content, escaped where JSON asks for it.
void AppendEscaped(std::string& text, char c) {
  static constexpr char Hex[] = "0123456789abcdef";
  switch (c) {
    case '"': text += "\\\""; return;
    case '\\': text += "\\\\"; return;
    case '\n': text += "\\n"; return;
    case '\r': text += "\\r"; return;
    case '\t': text += "\\t"; return;
    case '\b': text += "\\b"; return;
    case '\f': text += "\\f"; return;
    default: break;
  }
  // Read as unsigned so UTF-8 bytes from 0x80 up pass through unchanged; as a signed char they
  // would be negative and be escaped as control characters.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20) {
    text += c;
    return;
  }
  text += "\\u00";
  text += Hex[byte >> 4];
  text += Hex[byte & 0xF];
}

void AppendString(std::string& text, std::string_view string) {
  text += '"';
  for (const char c : string) AppendEscaped(text, c);
  text += '"';
}

}  // namespace

// OneLine overrides every container's own spread, so the same calls give either layout.
Spread JsonWriter::SpreadOf(const Container& container) const {
  return layout_ == JsonLayout::OneLine ? Spread::Inline : container.spread;
}

void JsonWriter::NewLine(int indent) {
  text_ += '\n';
  text_.append(static_cast<std::size_t>(indent), ' ');
  indent_ = indent;
}

// A comma goes before every item but the first. Lines puts even the first item on a new line,
// while Wrapped leaves the first one after the bracket: a Lines array at indent 0 holding 1 and 2
// gives "[\n  1,\n  2\n]".
void JsonWriter::BeforeItem() {
  Container& container = open_.back();
  const bool first = container.empty;
  if (!first) text_ += ',';
  container.empty = false;
  switch (SpreadOf(container)) {
    case Spread::Inline:
      if (!first) text_ += ' ';
      break;
    case Spread::Lines: NewLine(container.indent + IndentStep); break;
    case Spread::Wrapped:
      if (!first) NewLine(container.indent + IndentStep);
      break;
  }
}

// A top-level value needs no placing. In an object, Member has already placed the item, so the
// value follows ": " directly.
void JsonWriter::BeforeValue() {
  if (open_.empty()) return;
  if (open_.back().isObject) {
    assert(memberNamed_ && "a value in an object follows its member's name");
    memberNamed_ = false;
    return;
  }
  BeforeItem();
}

void JsonWriter::Member(std::string_view name) {
  assert(!open_.empty() && open_.back().isObject && !memberNamed_);
  // The comma and any new line come before the name, never between the name and its value.
  BeforeItem();
  AppendString(text_, name);
  text_ += ": ";
  memberNamed_ = true;
}

void JsonWriter::Begin(char bracket, Spread spread, bool isObject) {
  BeforeValue();
  text_ += bracket;
  // The indent recorded is the indent of the line being written, so a nested container steps in
  // from the line it starts on, not by its depth.
  open_.push_back(Container{spread, indent_, isObject});
}

void JsonWriter::End(char bracket) {
  assert(!open_.empty() && open_.back().isObject == (bracket == '}') && !memberNamed_);
  const Container container = open_.back();
  open_.pop_back();
  // Only Lines puts the closing bracket on a line of its own, and an empty Lines container still
  // closes as "{}" or "[]".
  if (SpreadOf(container) == Spread::Lines && !container.empty) NewLine(container.indent);
  text_ += bracket;
}

void JsonWriter::BeginObject(Spread spread) { Begin('{', spread, true); }
void JsonWriter::EndObject() { End('}'); }
void JsonWriter::BeginArray(Spread spread) { Begin('[', spread, false); }
void JsonWriter::EndArray() { End(']'); }

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendString(text_, text);
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  text_ += IntText(value);
}

void JsonWriter::Real(double value) {
  BeforeValue();
  text_ += std::isfinite(value) ? RealText(value) : "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
}

void JsonWriter::IntegerOrNull(const std::optional<std::int64_t>& value) {
  if (value) {
    Integer(*value);
  } else {
    Null();
  }
}

void JsonWriter::RealOrNull(const std::optional<double>& value) {
  if (value) {
    Real(*value);
  } else {
    Null();
  }
}

void JsonWriter::Verbatim(std::string_view json) {
  BeforeValue();
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (!inString) {
      text_ += c;
      inString = c == '"';
    } else if (c == '\\' && i + 1 < json.size()) {
      // An escape as written: its second byte is never the string's end.
      text_ += c;
      text_ += json[++i];
    } else if (c == '"') {
      text_ += c;
      inString = false;
    } else {
      AppendEscaped(text_, c);
    }
  }
}

std::string JsonWriter::Take() {
  assert(open_.empty() && "every container is closed");
  // The text is moved out, so the writer holds no useful text afterwards.
  return std::move(text_);
}

}  // namespace quorvel::io
