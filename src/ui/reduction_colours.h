// SPDX-License-Identifier: GPL-3.0-or-later
// The colour of each reduction in every chart, so that a reduction looks
// the same on every tab.
#pragma once

#include <QColor>

#include <array>

#include "model/run_settings.h"

namespace quorvel::ui {

// Told apart also in grey print.
inline const std::array<QColor, GridColumns> ReductionColours = {QColor(0x1f, 0x4e, 0x9a), QColor(0xd9, 0x6c, 0x00),
                                                                 QColor(0x2a, 0x8c, 0x3c), QColor(0xb0, 0x1e, 0x50)};

}  // namespace quorvel::ui
