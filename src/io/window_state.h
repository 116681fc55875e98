// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows after the last step: the texts a user reads
// off the screen, and the error boxes that came up on the way.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/fields.h"
#include "model/grid_texts.h"
#include "model/haul_data.h"

namespace quorvel::io {

struct WindowState {
  GridTexts grid;  // [row][column], headings included
  std::array<std::string, MaxCatch> counts;                      // as the boxes read, trailing blanks dropped
  std::string allHauls;
  std::string mean;
  std::string variance;
  std::string totalCaught;
  std::string haulsWithCatches;
  std::string trialsLabel;
  std::string testLabel;
  bool over200Warning = false;
  std::string over200Text;
  bool catchesExceedHaulsWarning = false;
  std::string catchesExceedHaulsText;
  std::vector<std::string> errors;  // as the error box showed them, in order
};

WindowState ReadWindowState(const Fields& fields, std::vector<std::string> errors);

}  // namespace quorvel::io
