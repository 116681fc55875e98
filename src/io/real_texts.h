// SPDX-License-Identifier: GPL-3.0-or-later
// Real numbers as the output forms write them: the shortest text that reads
// back to the same double ("17", "13.962..."), always with "."; a reduction
// as its stored fraction's shortest decimal times 100 (0.3 gives "30", 0.125
// "12.5").
#pragma once

#include <string>

namespace quorvel::io {

std::string RealText(double value);
std::string EffectPercentText(float effect);

}  // namespace quorvel::io
