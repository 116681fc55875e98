// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_picture.h"

#include <QChartView>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace quorvel::ui {

namespace {

// The drawings keep the chart's size on the screen: one pixel of it is a
// point of the page, so text keeps its size against the curves.
constexpr int DrawingResolution = 72;

bool KnownSuffix(const QString& suffix) { return suffix == "png" || suffix == "svg" || suffix == "pdf"; }

bool SavePng(QChartView& view, const QString& fileName) {
  return view.grab().toImage().save(fileName, "PNG");
}

bool SaveSvg(QChartView& view, const QString& fileName, const QString& title) {
  QSvgGenerator drawing;
  drawing.setFileName(fileName);
  drawing.setSize(view.size());
  drawing.setViewBox(QRect(QPoint(0, 0), view.size()));
  drawing.setResolution(DrawingResolution);
  drawing.setTitle(title);
  QPainter painter;
  if (!painter.begin(&drawing)) return false;
  view.render(&painter, QRectF(QPointF(0, 0), view.size()), view.viewport()->rect());
  return painter.end();
}

bool SavePdf(QChartView& view, const QString& fileName, const QString& title) {
  QPdfWriter page(fileName);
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
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == "png") return SavePng(view, fileName);
  if (suffix == "svg") return SaveSvg(view, fileName, title) && QFileInfo(fileName).size() > 0;
  if (suffix == "pdf") return SavePdf(view, fileName, title) && QFileInfo(fileName).size() > 0;
  return false;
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
