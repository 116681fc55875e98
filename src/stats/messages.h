// SPDX-License-Identifier: GPL-3.0-or-later
// The error the number services raise and the messages it carries.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

// The messages, exactly as the user sees them (before the error box appends
// its full stop).
namespace message {
inline constexpr const char* IntegerOverflow = "Integer overflow";
inline constexpr const char* DivisionByZero = "Floating point division by zero";
inline constexpr const char* InvalidOperation = "Invalid floating point operation";
inline constexpr const char* FloatOverflow = "Floating point overflow";
std::string NotAnInteger(std::string_view text);  // "'abc' is not a valid integer value"
std::string NotAReal(std::string_view text);      // "'abc' is not a valid floating point value"
}  // namespace message

// The one kind of error the program raises; what() is the message itself.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorvel
