#pragma once
// A figure of one or more recordings for a report, laid out once (axes, 1-2-5 ticks with their
// numbers, a light grid, the title or a legend, each recording's trace) and then drawn by any
// writer: the SVG one here, and cairo's PDF and PNG where cairo is linked. Units are the
// writer's own: points for PDF and SVG, pixels for PNG; one unit is one device pixel across.
#include <optional>
#include <string>
#include <vector>

namespace kov {

struct FigureSeries {
  std::string label;          // UTF-8: the title's text for one recording, the legend's for several
  std::vector<double> x;      // each sample's place on the time axis
  std::vector<double> volts;  // each sample's value, as many as x
};

enum class TimeAxis { kSeconds, kSampleNumbers };

struct FigureRequest {
  std::vector<FigureSeries> series;
  TimeAxis axis = TimeAxis::kSeconds;
  std::optional<double> from, to;    // the time axis's ends, in its units; the samples' span without them
  double width = 842, height = 595;  // A4 landscape in points
  double unitsPerPoint = 1;          // PNG: its dots per inch / 72
  std::optional<std::string> title;  // UTF-8, in place of the one recording's label
};

struct FigureColour {
  double red = 0, green = 0, blue = 0;  // 0 to 1
};

struct FigurePoint {
  double x = 0, y = 0;
};

struct FigureLine {
  std::string role;  // "grid", "frame", "tick", "trace", "legend"
  std::vector<FigurePoint> points;
  FigureColour colour;
  double width = 1;
  std::vector<double> dash;  // on and off lengths; none for a solid line
  bool clipped = false;      // cut at the plot area's edge
};

struct FigureText {
  enum class Anchor { kStart, kMiddle, kEnd };
  std::string role;     // "title", "xtick", "ytick", "xtitle", "ytitle", "legend"
  double x = 0, y = 0;  // the start, middle or end of the text's baseline
  std::string text;     // valid UTF-8
  double size = 10;
  Anchor anchor = Anchor::kStart;
  bool vertical = false;  // turned a quarter anticlockwise about (x, y)
};

struct FigureRect {
  double left = 0, top = 0, width = 0, height = 0;
};

struct FigureLayout {
  double width = 0, height = 0;
  FigureRect plot;
  FigureRect legendBox;  // white, framed; empty without a legend
  FigureColour legendFrame{0.6, 0.6, 0.6};
  // In drawing order, those of the legend (role "legend") over its box, after everything else.
  std::vector<FigureLine> lines;
  std::vector<FigureText> texts;
};

// The font every writer draws the figure's texts in; the package depends on it.
inline constexpr const char* kFigureFont = "DejaVu Sans";

// The layout of the request. Labels are made valid UTF-8 (a bad byte becomes U+FFFD).
FigureLayout LayOutFigure(const FigureRequest& request);

// The ticks of an axis from `low` to `high` at a 1-2-5 step giving at most `most` intervals.
struct AxisTicks {
  double step = 1;
  std::vector<double> values;
  int decimals = 0;  // for the numbers' texts
};
AxisTicks TicksBetween(double low, double high, int most);
// A tick's number as the figure writes it.
std::string TickText(double value, int decimals);

}  // namespace kov
