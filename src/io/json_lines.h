// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text put on one line, and the members of an object as they were
// written: how a scenario line is read, and its id echoed on one line.
#pragma once

#include <QJsonValue>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::io {

// The JSON text on one line: blanks and line ends between tokens dropped,
// then ", " after each comma and ": " after each colon; strings kept as
// written. {"a":[1,\n 2]} gives {"a": [1, 2]}. The text must be valid JSON.
std::string OneLineJson(std::string_view json);

struct JsonMember {
  std::string name;        // escapes undone: "\u0069d" is "id"
  std::string_view value;  // as written
  std::string_view writtenName;  // as written, quotes included
};

// The text of the JSON string `literal` (quotes included), escapes undone.
// Qt's reader drops a U+FEFF written raw at the start of a string (and so
// does QString::fromUtf8); here it is kept, as JSON keeps it.
std::string JsonStringText(std::string_view literal);

// The one JSON value written as `json`, as Qt reads it; undefined when it
// is none.
QJsonValue JsonValueOf(std::string_view json);

// The members of a JSON object in the order written, repeated names
// included (a JSON reader keeps one of them). The text must be a valid JSON
// object; a byte-order mark before it is skipped as the JSON reader skips
// it, so both read the same members.
std::vector<JsonMember> ObjectMembers(std::string_view object);

// Where the first control character (below U+0020) stands unescaped inside
// a string of `json`, which the JSON grammar forbids and Qt's reader lets
// pass; nothing when there is none. The text must be valid JSON otherwise.
std::optional<std::size_t> RawControlCharacter(std::string_view json);

}  // namespace quorvel::io
