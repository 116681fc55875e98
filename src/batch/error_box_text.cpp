// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/error_box_text.h"

namespace quorvel::batch {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Bytes are compared as unsigned, so a trailing UTF-8 byte also gets the stop; an empty message
  // becomes ".".
  if (text.empty() || static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace quorvel::batch
