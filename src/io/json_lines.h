// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text put on one line, and the members of an object as they were
// written: how a scenario line is read, and its id echoed on one line.
#pragma once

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
};

// The members of a JSON object in the order written, repeated names
// included (a JSON reader keeps one of them). The text must be a valid JSON
// object.
std::vector<JsonMember> ObjectMembers(std::string_view object);

}  // namespace quorvel::io
