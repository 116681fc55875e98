// SPDX-License-Identifier: GPL-3.0-or-later
// The user's number format, as both programs read it at start-up.
#pragma once

#include "stats/numeric.h"

namespace quorvel::io {

// The decimal separator of the user's locale, whole and in UTF-8: "," for
// de_DE, "\u066B" (two bytes) for ar_EG, "." for C.
NumberFormat UserNumberFormat();

}  // namespace quorvel::io
