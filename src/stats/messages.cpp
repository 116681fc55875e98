// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/messages.h"

namespace quorvel::message {

namespace {
// Builds "'<text>' is not a valid <what> value"; text is inserted as given, unescaped.
std::string Quoted(std::string_view text, std::string_view what) {
  std::string message(1, '\'');
  message.append(text).append("' is not a valid ").append(what).append(" value");
  return message;
}
}  // namespace

// Both messages share Quoted and differ only in the type word.
std::string NotAnInteger(std::string_view text) { return Quoted(text, "integer"); }
std::string NotAReal(std::string_view text) { return Quoted(text, "floating point"); }

}  // namespace quorvel::message
