// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace quorvel::report {

namespace {

// Font sizes of the labels, also used as the height of their lines in the margins LayOut reserves.
constexpr double TitleSize = 9.5;
constexpr double TickSize = 8;
constexpr double LegendSize = 8;
// Text is measured without a font: a sans-serif letter is about this share
// of its size wide, enough to keep labels apart.
constexpr double LetterWidth = 0.56;

const Rgb Ink{0x22, 0x22, 0x22};
const Rgb Grid{0xdd, 0xdd, 0xdd};
const Rgb Guide{0x55, 0x55, 0x55};

// Counts lead bytes as letters: "17%" at size 8 is 3 x 8 x 0.56 = 13.44 wide.
double TextWidth(const std::string& text, double size) {
  std::size_t letters = 0;
  for (unsigned char c : text) letters += (c & 0xC0) != 0x80;  // code points, not bytes
  return static_cast<double>(letters) * size * LetterWidth;
}

// Where a value falls between two ends, from 0 to 1.
double Share(double value, double from, double to) { return to > from ? (value - from) / (to - from) : 0; }

// Maps data values to picture coordinates; y is flipped, since the picture's y grows downward.
class Plot {
 public:
  Plot(const Chart& chart, double left, double top, double right, double bottom)
      : chart_(chart), left_(left), top_(top), right_(right), bottom_(bottom) {}
  ChartPoint At(ChartPoint value) const {
    // Values outside an axis's range are clamped onto the plot's edge, and an empty range puts
    // everything at its start: with x from 0 to 100 and the plot from 40 to 440, x 25 lands at
    // 140.
    const double x = std::clamp(Share(value.x, chart_.x.from, chart_.x.to), 0.0, 1.0);
    const double y = std::clamp(Share(value.y, chart_.y.from, chart_.y.to), 0.0, 1.0);
    return {left_ + x * (right_ - left_), bottom_ - y * (bottom_ - top_)};
  }
  std::vector<ChartPoint> At(const std::vector<ChartPoint>& values) const {
    std::vector<ChartPoint> points;
    points.reserve(values.size());
    for (const ChartPoint& value : values) points.push_back(At(value));
    return points;
  }

 private:
  const Chart& chart_;
  double left_, top_, right_, bottom_;
};

// The ticks of an axis: the multiples of the tick from `from` up to `to`.
std::vector<double> Ticks(const ChartAxis& axis) {
  std::vector<double> ticks;
  // A tick of zero, a negative tick or a NaN tick, or a range that is empty, gives no ticks and so
  // never enters the loop.
  if (!(axis.tick > 0) || !(axis.to > axis.from)) return ticks;
  // The tolerance keeps a quotient a hair above a whole number, from rounding, on that number
  // instead of the next; likewise, the test below keeps a last tick a hair above `to`, and i >
  // 1000 caps the count at 1001.
  const double first = std::ceil(axis.from / axis.tick - 1e-9) * axis.tick;
  for (int i = 0;; ++i) {
    const double value = first + i * axis.tick;
    if (value > axis.to + axis.tick * 1e-9 || i > 1000) break;
    ticks.push_back(value);
  }
  return ticks;
}

// A staircase through the points: level until the next x, then up.
std::vector<ChartPoint> Staircase(const std::vector<ChartPoint>& points, double end) {
  // Points (1, 10) and (3, 40) with end 5 give (1, 10), (3, 10), (3, 40), (5, 40).
  std::vector<ChartPoint> steps;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) steps.push_back({points[i].x, points[i - 1].y});
    steps.push_back(points[i]);
  }
  if (!points.empty()) steps.push_back({end, points.back().y});
  return steps;
}

// Lays the items out in one row from `left`: each has a 16-wide line sample, its text 20 along,
// and a gap of 12 after it. Only guides with a label appear.
void AddLegend(const Chart& chart, double left, double baseline, std::vector<Mark>& marks) {
  double x = left;
  const auto item = [&](const std::string& name, Stroke stroke) {
    marks.push_back(PolyLine{{{x, baseline - 3}, {x + 16, baseline - 3}}, stroke});
    marks.push_back(Label{{x + 20, baseline}, name, LegendSize});
    x += 20 + TextWidth(name, LegendSize) + 12;
  };
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    item(chart.series[i].name, Stroke{SeriesColour(i), 1.6});
  }
  for (const GuideLine& guide : chart.guides) {
    if (!guide.label.empty()) item(guide.label, Stroke{Guide, 1, true});
  }
  if (chart.heatMap) {
    // The colour scale, then the level's line.
    for (int step = 0; step < 10; ++step) {
      Area swatch;
      swatch.points = {{x + step * 6.0, baseline - 7}, {x + step * 6.0 + 6, baseline - 7}, {x + step * 6.0 + 6, baseline + 1},
                       {x + step * 6.0, baseline + 1}};
      // step x 100 / 9 spreads the ten 6-wide swatches from 0 to 100 inclusive, and the scale's
      // text follows them at 64.
      swatch.colour = HeatColour(step * 100.0 / 9);
      marks.push_back(std::move(swatch));
    }
    const std::string scale = "power 0 to 100 %";
    marks.push_back(Label{{x + 64, baseline}, scale, LegendSize});
    x += 64 + TextWidth(scale, LegendSize) + 12;
    // Drawn in the same colour and width as the level line AddHeatMap draws.
    if (chart.heatMap->level) item(chart.heatMap->levelLabel, Stroke{Rgb{0xD5, 0x5E, 0x00}, 1.8});
  }
}

// The squares' edges: half-way to the next centre, and as far beyond the
// first and last as half their step.
std::vector<double> Edges(const std::vector<double>& centres) {
  // Centres {10, 20, 40} give {5, 15, 30, 50}, and a single centre c gives {c - 0.5, c + 0.5}.
  // There is always one edge more than there are centres, so xs[i + 1] and ys[j + 1] exist.
  std::vector<double> edges;
  if (centres.empty()) return edges;
  const double firstStep = centres.size() > 1 ? centres[1] - centres[0] : 1;
  const double lastStep = centres.size() > 1 ? centres.back() - centres[centres.size() - 2] : 1;
  edges.push_back(centres.front() - firstStep / 2);
  for (std::size_t i = 1; i < centres.size(); ++i) edges.push_back((centres[i - 1] + centres[i]) / 2);
  edges.push_back(centres.back() + lastStep / 2);
  return edges;
}

Area Square(const Plot& plot, double left, double right, double bottom, double top, Rgb colour) {
  Area square;
  square.points = {plot.At({left, bottom}), plot.At({right, bottom}), plot.At({right, top}), plot.At({left, top})};
  square.colour = colour;
  return square;
}

void AddHeatMap(const HeatMap& map, const Plot& plot, std::vector<Mark>& marks) {
  const std::vector<double> xs = Edges(map.columns), ys = Edges(map.rows);
  // The loops stop at the shorter of the axis and its values, and a value that is absent leaves
  // its square unpainted.
  for (std::size_t i = 0; i < map.columns.size() && i < map.values.size(); ++i) {
    for (std::size_t j = 0; j < map.rows.size() && j < map.values[i].size(); ++j) {
      if (map.values[i][j]) marks.push_back(Square(plot, xs[i], xs[i + 1], ys[j], ys[j + 1], HeatColour(*map.values[i][j])));
    }
  }
  if (!map.level) return;
  // Under the least row that reaches the level, column by column; a column
  // where none does has the line over the top.
  std::vector<ChartPoint> line;
  for (std::size_t i = 0; i < map.columns.size() && i < map.values.size(); ++i) {
    // Starting past the last row makes ys[least] the top edge when no row in the column reaches
    // the level.
    std::size_t least = map.rows.size();
    for (std::size_t j = 0; j < map.rows.size() && j < map.values[i].size(); ++j) {
      if (map.values[i][j] && *map.values[i][j] >= *map.level) {
        least = j;
        break;
      }
    }
    // Two points per column draw the line flat across the column's width, along the lower edge of
    // the first row that reaches the level.
    line.push_back({xs[i], ys[least]});
    line.push_back({xs[i + 1], ys[least]});
  }
  if (line.size() >= 2) marks.push_back(PolyLine{plot.At(line), Stroke{Rgb{0xD5, 0x5E, 0x00}, 1.8}});
}

}  // namespace

Rgb HeatColour(double value) {
  static constexpr std::array<Rgb, 5> Stops{Rgb{0xf7, 0xfb, 0xff}, Rgb{0xc6, 0xdb, 0xef}, Rgb{0x6b, 0xae, 0xd6},
                                            Rgb{0x21, 0x71, 0xb5}, Rgb{0x08, 0x30, 0x6b}};
  // Piecewise linear through the stops: 60 gives at = 2.4, so low 2 and share 0.4, and red = 107 +
  // (33 - 107) x 0.4 = 77.4, rounded to 77.
  const double at = std::clamp(value, 0.0, 100.0) / 100 * (Stops.size() - 1);
  // Value 100 gives at = 4; the min keeps it on the last segment with share 1 instead of reading
  // past the stops.
  const std::size_t low = std::min(static_cast<std::size_t>(at), Stops.size() - 2);
  const double share = at - static_cast<double>(low);
  const auto mix = [share](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
  };
  const Rgb a = Stops[low], b = Stops[low + 1];
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

Rgb SeriesColour(std::size_t index) {
  static constexpr std::array<Rgb, 4> Colours{Rgb{0x00, 0x72, 0xB2}, Rgb{0xD5, 0x5E, 0x00}, Rgb{0x00, 0x9E, 0x73},
                                              Rgb{0xCC, 0x79, 0xA7}};
  // Colours repeat after four series: index 5 takes the second.
  return Colours[index % Colours.size()];
}

std::string AxisFigure(double value, const std::string& decimalSeparator) {
  char text[64];
  // Values within 1e-9 of a whole number print without decimals, so a tick computed as
  // 2.9999999999 shows as 3.
  if (std::abs(value - std::round(value)) < 1e-9) {
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return text;
  }
  // Otherwise two decimals with trailing zeros dropped, and the point replaced by the separator:
  // 2.5 with "," goes 2.50, 2.5, then 2,5.
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string figure = text;
  while (figure.back() == '0') figure.pop_back();
  const std::size_t point = figure.find('.');
  return figure.substr(0, point) + decimalSeparator + figure.substr(point + 1);
}

Picture LayOut(const Chart& chart, double width) {
  Picture picture;
  picture.width = width;
  // Width 600 at aspect 0.5 gives height 300.
  picture.height = std::round(width * chart.aspect);
  std::vector<Mark>& marks = picture.marks;

  // Room for the title and the legend above, the y figures and title on the
  // left, the x figures and title below.
  double widestYFigure = 0;
  for (double tick : Ticks(chart.y)) {
    widestYFigure = std::max(widestYFigure, TextWidth(AxisFigure(tick, chart.decimalSeparator), TickSize));
  }
  // 16 for the y title, then the widest y figure, then a gap of 6.
  const double left = 16 + widestYFigure + 6;
  // Room for the title's line and the legend's line above the plot.
  const double top = TitleSize + 6 + LegendSize + 10;
  const double right = width - 8;
  // Two lines of tick-size text below: the x figures and the x title. With height 300 the plot
  // ends at 300 - 30 = 270.
  const double bottom = picture.height - (TickSize + 6 + TickSize + 8);
  picture.plotLeft = left;
  picture.plotTop = top;
  picture.plotRight = right;
  picture.plotBottom = bottom;
  const Plot plot(chart, left, top, right, bottom);

  marks.push_back(Label{{0, TitleSize}, chart.title, TitleSize, Anchor::Start, true});
  AddLegend(chart, left, TitleSize + 6 + LegendSize, marks);
  if (chart.heatMap) AddHeatMap(*chart.heatMap, plot, marks);

  for (double tick : Ticks(chart.y)) {
    const ChartPoint at = plot.At({chart.x.from, tick});  // at the left edge
    marks.push_back(PolyLine{{at, {right, at.y}}, Stroke{Grid, 0.5}});
    // Figures end 4 left of the plot, and their baseline drops by 0.35 of the size so the text
    // sits centred on its grid line.
    marks.push_back(Label{{left - 4, at.y + TickSize * 0.35}, AxisFigure(tick, chart.decimalSeparator), TickSize,
                          Anchor::End});
  }
  for (double tick : Ticks(chart.x)) {
    const ChartPoint at = plot.At({tick, chart.y.from});
    // The grid line runs from the top down to the axis, with a 3-long tick mark below it.
    marks.push_back(PolyLine{{{at.x, top}, at}, Stroke{Grid, 0.5}});
    marks.push_back(PolyLine{{at, {at.x, at.y + 3}}, Stroke{Ink, 0.6}});
    marks.push_back(Label{{at.x, bottom + 4 + TickSize}, AxisFigure(tick, chart.decimalSeparator), TickSize,
                          Anchor::Middle});
  }
  marks.push_back(Label{{(left + right) / 2, picture.height - 2}, chart.x.title, TickSize, Anchor::Middle});
  marks.push_back(Label{{TickSize, (top + bottom) / 2}, chart.y.title, TickSize, Anchor::Middle, false, true});

  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const ChartSeries& series = chart.series[i];
    // A band needs matching low and high edges of at least two points. Its outline runs along the
    // low edge left to right and back along the high edge, closing the polygon. Bands come before
    // the guides and lines, so those are painted over them.
    if (series.bandLow.size() >= 2 && series.bandLow.size() == series.bandHigh.size()) {
      std::vector<ChartPoint> outline = plot.At(series.bandLow);
      const std::vector<ChartPoint> upper = plot.At(series.bandHigh);
      outline.insert(outline.end(), upper.rbegin(), upper.rend());
      Area band;
      band.points = std::move(outline);
      band.colour = SeriesColour(i);
      band.opacity = 0.16;
      marks.push_back(std::move(band));
    }
  }
  for (const GuideLine& guide : chart.guides) {
    // Each guide spans the whole x range, dashed.
    marks.push_back(PolyLine{{plot.At({chart.x.from, guide.y}), plot.At({chart.x.to, guide.y})}, Stroke{Guide, 0.9, true}});
  }
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const ChartSeries& series = chart.series[i];
    // A stepped series runs on level to the right end of the x axis.
    const std::vector<ChartPoint> line = series.steps ? Staircase(series.line, chart.x.to) : series.line;
    if (line.size() >= 2) marks.push_back(PolyLine{plot.At(line), Stroke{SeriesColour(i), 1.6}});
    // Dots are pushed after their series' line, so they sit on top of it.
    for (const ChartPoint& mark : series.marks) marks.push_back(Dot{plot.At(mark), 2.6, SeriesColour(i)});
  }
  // The axes over everything else.
  marks.push_back(PolyLine{{{left, top}, {left, bottom}, {right, bottom}}, Stroke{Ink, 0.8}});
  return picture;
}

namespace {

// Escapes &, <, > and the double quote, so text can sit between tags and inside the double-quoted
// attribute values written here.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Two decimals with trailing zeros, then a bare point, dropped: 12.50 gives 12.5 and 3.00 gives 3.
// A tiny negative such as -0.001 rounds to -0, which becomes 0.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string number = text;
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

// "#rrggbb" is 7 characters plus the terminator, which fills the buffer exactly.
std::string Colour(Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Space-separated "x,y" pairs, the form SVG's points attribute takes.
std::string Points(const std::vector<ChartPoint>& points) {
  std::string text;
  for (const ChartPoint& point : points) text += (text.empty() ? "" : " ") + Number(point.x) + "," + Number(point.y);
  return text;
}

struct SvgMark {
  std::string& svg;
  void operator()(const PolyLine& line) const {
    svg += "<polyline fill=\"none\" stroke=\"" + Colour(line.stroke.colour) + "\" stroke-width=\"" +
           Number(line.stroke.width) + "\"" + (line.stroke.dashed ? " stroke-dasharray=\"4 3\"" : "") +
           " stroke-linejoin=\"round\" points=\"" + Points(line.points) + "\"/>\n";
  }
  void operator()(const Area& area) const {
    svg += "<polygon stroke=\"none\" fill=\"" + Colour(area.colour) + "\" fill-opacity=\"" + Number(area.opacity) +
           "\" points=\"" + Points(area.points) + "\"/>\n";
  }
  void operator()(const Dot& dot) const {
    svg += "<circle cx=\"" + Number(dot.at.x) + "\" cy=\"" + Number(dot.at.y) + "\" r=\"" + Number(dot.radius) +
           "\" fill=\"" + Colour(dot.colour) + "\" stroke=\"#ffffff\" stroke-width=\"0.8\"/>\n";
  }
  void operator()(const Label& label) const {
    // Indexed by the anchor's numeric value, so this order has to follow Anchor's.
    static constexpr const char* Anchors[] = {"start", "middle", "end"};
    svg += "<text x=\"" + Number(label.at.x) + "\" y=\"" + Number(label.at.y) + "\" font-size=\"" +
           Number(label.size) + "\" text-anchor=\"" + Anchors[static_cast<int>(label.anchor)] + "\"" +
           (label.bold ? " font-weight=\"bold\"" : "") +
           (label.upright ? " transform=\"rotate(-90 " + Number(label.at.x) + " " + Number(label.at.y) + ")\"" : "") +
           ">" + Escaped(label.text) + "</text>\n";
  }
};

}  // namespace

std::string SvgOf(const Picture& picture, const std::string& description) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(picture.width) + " " +
                    Number(picture.height) + "\" role=\"img\" aria-label=\"" + Escaped(description) +
                    "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" fill=\"#222222\">\n";
  // Marks are written in the picture's order, and SVG paints later elements over earlier ones, so
  // that order sets what lies on top.
  for (const Mark& mark : picture.marks) std::visit(SvgMark{svg}, mark);
  svg += "</svg>";
  return svg;
}

}  // namespace quorvel::report
