// SPDX-License-Identifier: GPL-3.0-or-later
// The precision of every grid cell that shows a percentage: what it was
// computed from and its 95 % interval, as the JSON "cells" member and as a
// CSV table. Both programs write it, so an export from the windows and
// quorvel-batch's output are the same bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/json_writer.h"
#include "model/cell_outcome.h"
#include "model/power_engine.h"

namespace quorvel::io {

// One figure of an estimate (&PowerEstimate::power, ::low or ::high), or
// nothing when there is no estimate: no trial ran, or an error ended it.
std::optional<double> FigureOf(const std::optional<PowerEstimate>& estimate, double PowerEstimate::*figure);
// The figure as CSV writes it: the shortest real, or empty.
std::string CsvFigure(const std::optional<PowerEstimate>& estimate, double PowerEstimate::*figure);

// The cells that show a percentage: rows 1 to 4, in each row columns 1 to 4.
std::vector<CellPrecision> ShownCells(const CellOutcomes& outcomes);

// The member "cells": [...], one cell to a line.
void WriteCellsMember(JsonWriter& json, const std::vector<CellPrecision>& cells);

// "row,column,hauls,effect,trials,successes,power,low,high", then a line per
// cell; a cell where no trial ran leaves power, low and high empty.
std::string CellsCsv(const std::vector<CellPrecision>& cells);

}  // namespace quorvel::io
