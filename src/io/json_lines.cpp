// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/json_lines.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvel::io {

namespace {

// These are the three bytes of the UTF-8 byte-order mark.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Qt's reader skips one mark at the very start, before any blank, when
// more than the mark follows.
std::size_t PastMark(std::string_view json) {
  // A text of only the three mark bytes is not skipped, since more than the mark must follow.
  return json.size() > Utf8Mark.size() && json.starts_with(Utf8Mark) ? Utf8Mark.size() : 0;
}

// The index just past the string that starts with the quote at `at`.
std::size_t StringEnd(std::string_view json, std::size_t at) {
  // A backslash skips the byte after it, so \" does not end the string. An unclosed string runs to
  // the end of the text.
  for (std::size_t i = at + 1; i < json.size(); ++i) {
    if (json[i] == '\\') {
      ++i;
    } else if (json[i] == '"') {
      return i + 1;
    }
  }
  return json.size();
}

std::size_t SkipBlanks(std::string_view json, std::size_t at) {
  while (at < json.size() && IsBlank(json[at])) ++at;
  return at;
}

// The index just past the value that starts at `at`.
std::size_t ValueEnd(std::string_view json, std::size_t at) {
  if (json[at] == '"') return StringEnd(json, at);
  // Depth counts open brackets. For [1,{}], the comma at depth 1 is passed and the last ] returns
  // one past itself, 6. For 12, the comma is returned. A } met at depth 0 closes the enclosing
  // object, so it ends a scalar.
  int depth = 0;
  for (std::size_t i = at; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      // A string is skipped whole, so brackets and commas inside it do not count.
      i = StringEnd(json, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || IsBlank(c))) {
      return i;
    }
  }
  return json.size();
}

}  // namespace

// Blanks outside strings are dropped, and one space follows each comma and colon, while strings
// are copied as they are. For example, {\n "a": [1,2]\n} becomes {"a": [1, 2]}.
std::string OneLineJson(std::string_view json) {
  std::string line;
  line.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '"') {
      const std::size_t end = StringEnd(json, i);
      line.append(json.substr(i, end - i));
      i = end - 1;
    } else if (c == ',' || c == ':') {
      line += c;
      line += ' ';
    } else if (!IsBlank(c)) {
      line += c;
    }
  }
  return line;
}

std::vector<JsonMember> ObjectMembers(std::string_view object) {
  std::vector<JsonMember> members;
  // This skips any mark and blanks, then one character taken to be the opening brace.
  std::size_t at = SkipBlanks(object, PastMark(object)) + 1;  // past "{"
  for (;;) {
    at = SkipBlanks(object, at);
    // The scan stops where no quoted name follows: at the brace of an empty object or at the end.
    if (at >= object.size() || object[at] != '"') break;  // "}" of an empty object
    const std::size_t nameEnd = StringEnd(object, at);
    const std::string_view writtenName = object.substr(at, nameEnd - at);
    // The name is kept decoded and also as written, quotes included.
    JsonMember member{JsonStringText(writtenName), {}, writtenName};
    // This skips blanks, the colon, then the blanks before the value.
    at = SkipBlanks(object, SkipBlanks(object, nameEnd) + 1);  // past ":"
    const std::size_t valueEnd = ValueEnd(object, at);
    member.value = object.substr(at, valueEnd - at);
    members.push_back(std::move(member));
    at = SkipBlanks(object, valueEnd);
    // Anything but a comma after a value ends the members.
    if (at >= object.size() || object[at] != ',') break;
    ++at;
  }
  return members;
}

std::string JsonStringText(std::string_view literal) {
  // Without escapes, the text is the bytes between the quotes as written, a leading mark included.
  const std::string_view inner = literal.substr(1, literal.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return std::string(inner);
  // Qt decodes the escapes and would drop a mark at the start, so the mark is put back when the
  // written text began with one.
  std::string text = JsonValueOf(literal).toString().toStdString();
  if (inner.starts_with(Utf8Mark) && !std::string_view(text).starts_with(Utf8Mark)) text.insert(0, Utf8Mark);
  return text;
}

QJsonValue JsonValueOf(std::string_view json) {
  // The value is wrapped in brackets so that a scalar parses as a document. The result is
  // Undefined unless exactly one value was read.
  const QByteArray array = "[" + QByteArray(json.data(), static_cast<qsizetype>(json.size())) + "]";
  QJsonParseError error;
  const QJsonArray values = QJsonDocument::fromJson(array, &error).array();
  if (error.error != QJsonParseError::NoError || values.size() != 1) return QJsonValue(QJsonValue::Undefined);
  return values.at(0);
}

// Every string is checked, names included. The result is the index of the first byte below 0x20
// inside quotes, and an escape skips the byte after the backslash.
std::optional<std::size_t> RawControlCharacter(std::string_view json) {
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] != '"') continue;
    for (++i; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] == '\\') {
        ++i;
      } else if (static_cast<unsigned char>(json[i]) < 0x20) {
        return i;
      }
    }
  }
  return std::nullopt;
}

}  // namespace quorvel::io
