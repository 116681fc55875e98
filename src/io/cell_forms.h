// SPDX-License-Identifier: GPL-3.0-or-later
// The precision of every grid cell that shows a percentage: what it was
// computed from and its 95 % interval, as the JSON "cells" member and as a
// CSV table. Both programs write it, so an export from the windows and
// quorvel-batch's output are the same bytes.
#pragma once

#include <string>
#include <vector>

#include "model/cell_outcome.h"

namespace quorvel::io {

// The cells that show a percentage: rows 1 to 4, in each row columns 1 to 4.
std::vector<CellPrecision> ShownCells(const CellOutcomes& outcomes);

// The member line `  "cells": [...]`, without a line end.
std::string CellsJsonMember(const std::vector<CellPrecision>& cells);

// "row,column,hauls,effect,trials,successes,power,low,high", then a line per
// cell; a cell where no trial ran leaves power, low and high empty.
std::string CellsCsv(const std::vector<CellPrecision>& cells);

}  // namespace quorvel::io
