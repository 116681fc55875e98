// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_picture.h"

#include <QBuffer>
#include <QChartView>
#include <QFileInfo>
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

bool KnownSuffix(const QString& suffix) { return suffix == "png" || suffix == "svg" || suffix == "pdf"; }

bool DrawPng(QChartView& view, QBuffer& out) { return view.grab().toImage().save(&out, "PNG"); }

bool DrawSvg(QChartView& view, QBuffer& out, const QString& title) {
  QSvgGenerator drawing;
  drawing.setOutputDevice(&out);
  drawing.setSize(view.size());
  drawing.setViewBox(QRect(QPoint(0, 0), view.size()));
  drawing.setResolution(DrawingResolution);
  drawing.setTitle(title);
  QPainter painter;
  if (!painter.begin(&drawing)) return false;
  view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
  return painter.end();
}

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

}  // namespace

bool SaveChartPicture(QChartView& view, const QString& fileName, const QString& title) {
  // Drawn whole first, then written as a study is: whole or not at all, and
  // never over what is not a regular file.
  QBuffer picture;
  picture.open(QIODevice::WriteOnly);
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  bool drawn = false;
  if (suffix == "png") drawn = DrawPng(view, picture);
  if (suffix == "svg") drawn = DrawSvg(view, picture, title);
  if (suffix == "pdf") drawn = DrawPdf(view, picture, title);
  picture.close();
  return drawn && !picture.data().isEmpty() && !io::WriteWholeFile(fileName, picture.data());
}

QString PictureFileName(const QString& fileName, const QString& selectedFilter) {
  if (fileName.isEmpty() || KnownSuffix(QFileInfo(fileName).suffix().toLower())) return fileName;
  const QRegularExpressionMatch pattern = QRegularExpression(R"(\*\.(\w+))").match(selectedFilter);
  return fileName + "." + (pattern.hasMatch() ? pattern.captured(1) : QStringLiteral("png"));
}

QString PictureFilters() {
  return QStringLiteral("PNG picture (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
}

}  // namespace quorvel::ui
