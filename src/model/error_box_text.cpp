// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/error_box_text.h"

namespace quorvel {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The last byte of a UTF-8 character beyond ASCII is above 0x7F, so it
  // sorts after "." exactly as the character itself does.
  if (text.empty() || static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace quorvel
