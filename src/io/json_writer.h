// SPDX-License-Identifier: GPL-3.0-or-later
// JSON written value by value, members in the order given (a JSON object
// of Qt's would sort them by name), laid out for a person or on one line.
// Every string is escaped, control characters included, so that what it
// writes is always valid JSON and never spans lines it did not lay out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::io {

enum class JsonLayout {
  Pretty,   // each container as its Spread says
  OneLine,  // every container Inline: {"a": [1, 2], "b": null}
};

// How the pretty layout places a container's items.
enum class Spread {
  Inline,   // [1, 2, 3], on the line where it begins
  Lines,    // each item on a line of its own, one step (2 blanks) in, and
            // the closing bracket on a line of its own
  Wrapped,  // the first item where it begins, each further one on a new
            // line one step in: [{...},\n    {...}]
};

class JsonWriter {
 public:
  explicit JsonWriter(JsonLayout layout = JsonLayout::Pretty) : layout_(layout) {}

  void BeginObject(Spread spread = Spread::Inline);
  void EndObject();
  void BeginArray(Spread spread = Spread::Inline);
  void EndArray();
  // In an object: the name of the member whose value comes next.
  void Member(std::string_view name);

  void String(std::string_view text);
  void Integer(std::int64_t value);
  // The shortest text that reads back to the same double: 17 for 17.0,
  // 0.30000000000000004 for 0.1 + 0.2. JSON has no infinity or NaN: those
  // are written null.
  void Real(double value);
  void Bool(bool value);
  void Null();
  void IntegerOrNull(const std::optional<std::int64_t>& value);
  void RealOrNull(const std::optional<double>& value);
  // A value already written as JSON on one line, such as a scenario's id
  // as its line gave it or a number's every digit: copied, with a control
  // character inside one of its strings escaped.
  void Verbatim(std::string_view json);

  // The text, once every container is closed.
  std::string Take();

 private:
  struct Container {
    Spread spread;
    int indent;  // of the line it begins on
    bool isObject;
    bool empty = true;
  };

  void Begin(char bracket, Spread spread, bool isObject);
  void End(char bracket);
  // Places the next item of the innermost container, or the next value.
  void BeforeItem();
  void BeforeValue();
  void NewLine(int indent);
  Spread SpreadOf(const Container& container) const;

  JsonLayout layout_;
  std::string text_;
  std::vector<Container> open_;
  int indent_ = 0;             // of the line being written
  bool memberNamed_ = false;   // a member's name waits for its value
};

}  // namespace quorvel::io
