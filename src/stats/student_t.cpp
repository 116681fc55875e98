// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/student_t.h"

namespace quorvel {

// Published one-tailed 5 % values; entries 31 to 34 take the next tabulated
// row above their band (40, 60, 120 degrees of freedom and infinity).
const std::array<float, 35> CriticalT = {
    0.0f,
    6.314f, 2.920f, 2.353f, 2.132f, 2.015f, 1.943f, 1.895f, 1.860f, 1.833f, 1.812f,
    1.796f, 1.782f, 1.771f, 1.761f, 1.753f, 1.746f, 1.740f, 1.734f, 1.729f, 1.725f,
    1.721f, 1.717f, 1.714f, 1.711f, 1.708f, 1.706f, 1.703f, 1.701f, 1.699f, 1.697f,
    1.684f, 1.671f, 1.658f, 1.645f,
};

float StudentT(std::int32_t df) {
  constexpr float NoDegreesOfFreedom = 100000.0f;
  if (df <= 0) return NoDegreesOfFreedom;
  if (df <= 30) return CriticalT[static_cast<std::size_t>(df)];
  if (df < 40) return CriticalT[31];
  if (df < 60) return CriticalT[32];
  if (df < CriticalTLastBandStart) return CriticalT[33];
  return CriticalT[34];
}

}  // namespace quorvel
