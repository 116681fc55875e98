// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/label_texts.h"

#include "stats/numeric.h"

namespace quorvel {

// Each label text is a fixed prefix with IntText of the number. The two trailing blanks here, and
// the three in TrialsPerCellText, belong to the label text itself.
std::string TotalCaughtText(std::int32_t total) { return "Total caught = " + IntText(total) + "  "; }

std::string HaulsWithText(std::int32_t hauls) { return "Hauls with catches = " + IntText(hauls); }

std::string TrialsPerCellText(std::int32_t trials) { return "Trials run for each cell = " + IntText(trials) + "   "; }

std::string SETestText(std::int32_t percent) {
  return "SE of difference between means < " + IntText(percent) + "% of expected reduction.";
}

}  // namespace quorvel
