// SPDX-License-Identifier: GPL-3.0-or-later
// The report's charts: what a chart shows (curves with their bands, marks,
// guide lines), laid out once into a picture of plain marks in points, which
// the PDF paints with a QPainter and the HTML writes as SVG. One layout, so
// the two documents draw the same chart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvel::report {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

struct ChartPoint {
  double x = 0, y = 0;
};

struct ChartSeries {
  std::string name;
  std::vector<ChartPoint> line;
  // The 95 % band, at the line's sizes; empty for none.
  std::vector<ChartPoint> bandLow, bandHigh;
  std::vector<ChartPoint> marks;  // points drawn as dots: the answers
  bool steps = false;             // drawn as a staircase (a share that jumps at each answer)
};

struct ChartAxis {
  std::string title;
  double from = 0, to = 1, tick = 1;
};

// A horizontal line across the plot, such as the target power.
struct GuideLine {
  double y = 0;
  std::string label;
};

// Squares coloured by a value from 0 to 100 (a power), one per column and
// row of the plot, with a level drawn as a line between the squares below
// it and those that reach it.
struct HeatMap {
  std::vector<double> columns;  // x of each column's centre, ascending
  std::vector<double> rows;     // y of each row's centre, ascending
  // values[column][row]; nothing leaves the square empty.
  std::vector<std::vector<std::optional<double>>> values;
  std::optional<double> level;   // the target: the line under the least row reaching it
  std::string levelLabel;
};

struct Chart {
  std::string title;
  ChartAxis x, y;
  std::vector<ChartSeries> series;
  std::vector<GuideLine> guides;
  std::optional<HeatMap> heatMap;      // drawn under everything else
  std::string decimalSeparator = ".";  // for the axes' figures
  double aspect = 0.5;                 // height over width
};

// The colour of the i-th series: four that stay apart for readers with the
// common colour vision deficiencies, then again from the first.
Rgb SeriesColour(std::size_t index);

// The heat map's colour of a value from 0 (pale) to 100 (dark blue).
Rgb HeatColour(double value);

// ---- The picture: marks in points, y growing downwards ----

struct Stroke {
  Rgb colour;
  double width = 1;
  bool dashed = false;
};
struct PolyLine {
  std::vector<ChartPoint> points;
  Stroke stroke;
};
struct Area {
  std::vector<ChartPoint> points;  // a closed polygon
  Rgb colour;
  double opacity = 1;
};
struct Dot {
  ChartPoint at;
  double radius = 2;
  Rgb colour;
};
enum class Anchor { Start, Middle, End };
struct Label {
  ChartPoint at;  // on the text's baseline
  std::string text;
  double size = 8;
  Anchor anchor = Anchor::Start;
  bool bold = false;
  bool upright = false;  // turned a quarter left, read from the bottom up
};
using Mark = std::variant<PolyLine, Area, Dot, Label>;

struct Picture {
  double width = 0, height = 0;
  std::vector<Mark> marks;
  // Where the data is drawn, for a check that the chart uses its room.
  double plotLeft = 0, plotTop = 0, plotRight = 0, plotBottom = 0;
};

// The chart at `width` points wide and width x aspect high.
Picture LayOut(const Chart& chart, double width);

// The picture as one <svg> element that scales to the width it is given.
std::string SvgOf(const Picture& picture, const std::string& description);

// A figure of an axis: whole numbers plainly, else up to two decimals with
// the separator.
std::string AxisFigure(double value, const std::string& decimalSeparator);

}  // namespace quorvel::report
