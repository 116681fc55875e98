// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvel::io {

// The one table a CSV output holds.
enum class CsvTable { Grid, Cells, Target, Curve, Uncertainty, Map, RateMap };

}  // namespace quorvel::io
