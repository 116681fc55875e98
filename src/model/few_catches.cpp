// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/few_catches.h"

namespace quorvel {

std::string FewCatchesSentence(const THaulData& data) {
  // At FewHaulsWithCatches (10) or more hauls with catches the sentence is empty, so callers show
  // nothing.
  if (data.CatchHaulCount >= FewHaulsWithCatches) return "";
  return "Only " + std::to_string(data.CatchHaulCount) +
         " hauls with catches were observed: every size above is uncertain.";
}

}  // namespace quorvel
