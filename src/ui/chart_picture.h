// SPDX-License-Identifier: GPL-3.0-or-later
// A chart written to a file as a picture: PNG as it shows on the screen,
// SVG and PDF as drawings that stay sharp at any size.
#pragma once

#include <QString>

class QChartView;

namespace quorvel::ui {

// Writes the chart in the form the file name's suffix asks for (.png, .svg
// or .pdf, any case); false for another suffix or when the file cannot be
// written.
bool SaveChartPicture(QChartView& view, const QString& fileName, const QString& title);

// The suffix a picture of the chosen filter gets when the name has none
// of the three ("PNG picture (*.png)" gives ".png").
QString PictureFileName(const QString& fileName, const QString& selectedFilter);

// The filters a save dialog offers, PNG first.
QString PictureFilters();

}  // namespace quorvel::ui
