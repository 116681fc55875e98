// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_picture.h"

#include <QBuffer>
#include <QChartView>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "io/whole_file.h"

namespace quorvel::ui {

namespace {

// The drawings keep the chart's size on the screen: one pixel of it is a
// point of the page, so text keeps its size against the curves.
constexpr int DrawingResolution = 72;

// Gap in pixels around the title and the notes and at the picture's outer edges; half of it
// separates a non-empty title from the chart.
constexpr int TextMargin = 10;
constexpr int TitlePixels = 15;
constexpr int NotePixels = 12;

// Font sizes are set in pixels, so at DrawingResolution each one is also its size in points in SVG
// and PDF.
QFont PictureFont(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The title's and the notes' boxes for a picture as wide as the chart.
struct PictureLayout {
  // Boxes stacked top to bottom in picture pixels; size is the whole picture, including the margin
  // below the notes.
  QRect title, chart, notes;
  QSize size;
};

// An empty text takes no height, so no blank band is left for it; the 10000-pixel-tall box only
// gives room, so the width alone decides where lines wrap.
int WrappedHeight(const QString& text, const QFont& font, int width) {
  if (text.isEmpty()) return 0;
  return QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

// Example: a 600x400 chart, a title 20 high and notes 30 high give width 580, title (10,10) to
// bottom 29, chart from y 35 (29+1+5) to 434, notes from 435 to 464, picture 600x475. With no
// title, title.bottom() is 9, so the chart still starts at y 10, below the top margin.
PictureLayout LayOut(const QSize& chart, const PictureTexts& texts) {
  const int width = chart.width() - 2 * TextMargin;
  const int titleHeight = WrappedHeight(texts.title, PictureFont(TitlePixels, true), width);
  const int notesHeight = WrappedHeight(texts.notes.join(u'\n'), PictureFont(NotePixels, false), width);
  PictureLayout layout;
  layout.title = QRect(TextMargin, TextMargin, width, titleHeight);
  layout.chart = QRect(QPoint(0, layout.title.bottom() + 1 + (titleHeight ? TextMargin / 2 : 0)), chart);
  layout.notes = QRect(TextMargin, layout.chart.bottom() + 1, width, notesHeight);
  layout.size = QSize(chart.width(), layout.notes.bottom() + 1 + TextMargin);
  return layout;
}

// The white fill covers the whole picture first, so the PNG's new image and the drawings get an
// opaque ground. save and restore keep the content's own painter changes out of the notes, and the
// pen and font are set again after it.
void DrawAnnotated(QPainter& painter, const PictureContent& content, const PictureLayout& layout,
                   const PictureTexts& texts) {
  painter.fillRect(QRect(QPoint(0, 0), layout.size), Qt::white);
  painter.setPen(Qt::black);
  painter.setFont(PictureFont(TitlePixels, true));
  painter.drawText(layout.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texts.title);
  painter.save();
  content.draw(painter, layout.chart);
  painter.restore();
  painter.setPen(Qt::black);
  painter.setFont(PictureFont(NotePixels, false));
  painter.drawText(layout.notes, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texts.notes.join(u'\n'));
}

// Only PictureFileName uses this; the savers check the suffix themselves.
bool KnownSuffix(const QString& suffix) { return suffix == "png" || suffix == "svg" || suffix == "pdf"; }

// The widget as grabbed from the screen, without a title or notes.
bool DrawPng(QChartView& view, QBuffer& out) { return view.grab().toImage().save(&out, "PNG"); }

// Size and view box both equal the view's size, and at resolution 72 one chart pixel becomes one
// SVG point.
bool DrawSvg(QChartView& view, QBuffer& out, const QString& title) {
  QSvgGenerator drawing;
  drawing.setOutputDevice(&out);
  drawing.setSize(view.size());
  drawing.setViewBox(QRect(QPoint(0, 0), view.size()));
  drawing.setResolution(DrawingResolution);
  drawing.setTitle(title);
  QPainter painter;
  if (!painter.begin(&drawing)) return false;
  // The whole viewport is mapped onto a target of the view's own size, so nothing is scaled.
  view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
  return painter.end();
}

// A page exactly the view's size in points with no margins, so the chart fills it edge to edge.
bool DrawPdf(QChartView& view, QBuffer& out, const QString& title) {
  QPdfWriter page(&out);
  page.setTitle(title);
  page.setResolution(DrawingResolution);
  page.setPageSize(QPageSize(QSizeF(view.size()), QPageSize::Point));
  page.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&page)) return false;
  view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
  return painter.end();
}

bool DrawAnnotatedPng(const PictureContent& content, QBuffer& out, const PictureTexts& texts) {
  const PictureLayout layout = LayOut(content.size, texts);
  QImage image(layout.size, QImage::Format_ARGB32);
  QPainter painter;
  if (!painter.begin(&image)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawAnnotated(painter, content, layout, texts);
  // The painter is ended before the image is encoded, so every stroke is in it; a failed end skips
  // the save.
  return painter.end() && image.save(&out, "PNG");
}

bool DrawAnnotatedSvg(const PictureContent& content, QBuffer& out, const PictureTexts& texts) {
  const PictureLayout layout = LayOut(content.size, texts);
  QSvgGenerator drawing;
  drawing.setOutputDevice(&out);
  drawing.setSize(layout.size);
  drawing.setViewBox(QRect(QPoint(0, 0), layout.size));
  drawing.setResolution(DrawingResolution);
  drawing.setTitle(texts.title);
  QPainter painter;
  if (!painter.begin(&drawing)) return false;
  DrawAnnotated(painter, content, layout, texts);
  return painter.end();
}

bool DrawAnnotatedPdf(const PictureContent& content, QBuffer& out, const PictureTexts& texts) {
  const PictureLayout layout = LayOut(content.size, texts);
  QPdfWriter page(&out);
  page.setTitle(texts.title);
  page.setResolution(DrawingResolution);
  page.setPageSize(QPageSize(QSizeF(layout.size), QPageSize::Point));
  page.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&page)) return false;
  DrawAnnotated(painter, content, layout, texts);
  return painter.end();
}

// Drawn whole first, then written as a study is: whole or not at all, and
// never over what is not a regular file.
template <class Draw>
bool WritePicture(const QString& fileName, Draw draw) {
  // The whole picture is drawn into memory first. The file is touched only when drawing succeeded
  // and gave bytes, and the write counts as done when WriteWholeFile's result converts to false.
  // The suffix is lowercased, so ".PNG" works, and an unknown suffix makes draw return false,
  // which leaves the file alone.
  QBuffer picture;
  picture.open(QIODevice::WriteOnly);
  const bool drawn = draw(QFileInfo(fileName).suffix().toLower(), picture);
  picture.close();
  return drawn && !picture.data().isEmpty() && !io::WriteWholeFile(fileName, picture.data());
}

}  // namespace

bool SavePicture(const PictureContent& content, const QString& fileName, const PictureTexts& texts) {
  // The suffix picks the form; any other suffix returns false before anything is written.
  return WritePicture(fileName, [&](const QString& suffix, QBuffer& picture) {
    if (suffix == "png") return DrawAnnotatedPng(content, picture, texts);
    if (suffix == "svg") return DrawAnnotatedSvg(content, picture, texts);
    if (suffix == "pdf") return DrawAnnotatedPdf(content, picture, texts);
    return false;
  });
}

bool SaveChartPicture(QChartView& view, const QString& fileName, const PictureTexts& texts) {
  // The view is captured by reference, so this content is valid only while the view lives, here
  // within the one call.
  const PictureContent chart{view.size(), [&view](QPainter& painter, const QRect& place) {
                               view.render(&painter, QRectF(place), view.viewport()->rect());
                             }};
  return SavePicture(chart, fileName, texts);
}

bool SaveChartPicture(QChartView& view, const QString& fileName, const QString& title) {
  // No title or notes are drawn here; the title goes only into the SVG's and the PDF's own title,
  // and the PNG ignores it.
  return WritePicture(fileName, [&](const QString& suffix, QBuffer& picture) {
    if (suffix == "png") return DrawPng(view, picture);
    if (suffix == "svg") return DrawSvg(view, picture, title);
    if (suffix == "pdf") return DrawPdf(view, picture, title);
    return false;
  });
}

QString PictureFileName(const QString& fileName, const QString& selectedFilter) {
  // An empty name passes through unchanged, and so does one with a known suffix in any case.
  // Otherwise the first "*.x" of the filter is appended, or "png". Example: "catch" with "SVG
  // drawing (*.svg)" gives "catch.svg", and "catch.txt" with the PNG filter gives "catch.txt.png".
  if (fileName.isEmpty() || KnownSuffix(QFileInfo(fileName).suffix().toLower())) return fileName;
  const QRegularExpressionMatch pattern = QRegularExpression(R"(\*\.(\w+))").match(selectedFilter);
  return fileName + "." + (pattern.hasMatch() ? pattern.captured(1) : QStringLiteral("png"));
}

QString PictureFilters() {
  // ";;" separates the filters; each holds one "*.x" pattern for PictureFileName to find.
  return QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
}

}  // namespace quorvel::ui
