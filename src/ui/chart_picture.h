// SPDX-License-Identifier: GPL-3.0-or-later
// A chart written to a file as a picture: PNG as it shows on the screen,
// SVG and PDF as drawings that stay sharp at any size.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QChartView;
class QPainter;

namespace quorvel::ui {

// Writes the chart in the form the file name's suffix asks for (.png, .svg
// or .pdf, any case); false for another suffix or when the file cannot be
// written.
bool SaveChartPicture(QChartView& view, const QString& fileName, const QString& title);

// What a picture carries around the chart so that it reads alone: a title
// above it and lines of notes below it.
struct PictureTexts {
  QString title;
  QStringList notes;
};

// What is drawn between the title and the notes: its size in pixels, and
// how to draw it into a place of that size on any painter.
struct PictureContent {
  QSize size;
  std::function<void(QPainter&, const QRect&)> draw;
};

// Writes the content with the title above it and the notes below it, in
// the form the file name's suffix asks for; false as SaveChartPicture.
bool SavePicture(const PictureContent& content, const QString& fileName, const PictureTexts& texts);

// A chart with the title above it and the notes below it, in every form.
bool SaveChartPicture(QChartView& view, const QString& fileName, const PictureTexts& texts);

// The suffix a picture of the chosen filter gets when the name has none
// of the three ("PNG picture (*.png)" gives ".png").
QString PictureFileName(const QString& fileName, const QString& selectedFilter);

// The filters a save dialog offers, PNG first.
QString PictureFilters();

}  // namespace quorvel::ui
