// SPDX-License-Identifier: GPL-3.0-or-later
// A laid-out chart painted with a QPainter: vectors on any device, so a
// PDF keeps the chart as lines and text, not as pixels.
#pragma once

#include <QRectF>

#include "report/chart.h"

class QPainter;

namespace quorvel::report {

// Paints the picture scaled into `place`, keeping its proportions.
void PaintPicture(QPainter& painter, const Picture& picture, const QRectF& place);

}  // namespace quorvel::report
