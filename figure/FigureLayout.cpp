/*
 * Computes where everything in a figure goes, as plain lines and texts with coordinates, so that a
 * writer only has to draw them. LayOutFigure fixes the plot area, then the time range, then the
 * voltage range of the samples within that time range, and only then maps values to places. Sizes
 * are given in points and multiplied by the request's units per point. Lines are added in drawing
 * order: grid, traces, frame, ticks, then the legend's samples. Labels and titles are cleaned to
 * valid UTF-8 on their way in.
 */
#include "figure/FigureLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kov {

namespace {

// In points; PNG scales them by its dots per inch.
constexpr double kMarginLeft = 64, kMarginRight = 24, kMarginTop = 40, kMarginBottom = 48;
constexpr double kTitleSize = 12, kTickSize = 9, kAxisTitleSize = 10, kLegendSize = 9;
constexpr double kTraceWidth = 1, kGridWidth = 0.5, kFrameWidth = 0.8, kTickLength = 4;
// Most intervals between ticks: about one a 70 points across and 40 up.
constexpr double kPointsPerXTick = 70, kPointsPerYTick = 40;
// A text's width in ems where it has to be guessed (the legend's box): wide enough for DejaVu Sans.
constexpr double kEmsPerCharacter = 0.62;

const FigureColour kGrid{0.85, 0.85, 0.85}, kBlack{0, 0, 0};
// Told apart in colour, and in grey print by the dash.
const FigureColour kTraceColours[] = {{0.0, 0.27, 0.67}, {0.8, 0.1, 0.1},  {0.0, 0.5, 0.2},
                                      {0.85, 0.45, 0.0}, {0.45, 0.2, 0.6}, {0.3, 0.3, 0.3}};
// Lengths on and off in points; the empty first entry is a solid line. Entry i belongs with colour
// i, and both tables have six entries, so a seventh recording looks like the first.
const std::vector<double> kTraceDashes[] = {{}, {6, 3}, {1.5, 2.5}, {8, 3, 1.5, 3}, {3, 3}, {10, 2}};

// Valid UTF-8: every byte that does not begin a well-formed sequence becomes U+FFFD; controls go.
std::string ValidUtf8(const std::string& text) {
  std::string out;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = byte(i);
    // The lead byte's high bits give the sequence's length; 0 marks a byte that cannot begin one,
    // such as a stray continuation byte.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool good = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; good && k < length; ++k) good = (byte(i + k) & 0xC0) == 0x80;
    if (good && length > 1) {
      // No overlong forms, surrogates or code points past U+10FFFF.
      char32_t code = c & (0x7F >> length);
      // The mask above keeps the lead byte's own bits, and each further byte adds six. For C3 A9
      // that is 3, then 3 * 64 + 41 = 233, which is U+00E9.
      for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(i + k) & 0x3F);
      // The smallest code point that needs each length, indexed by the length. C0 AF decodes to
      // 0x2F, below 0x80, and is refused as overlong.
      const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      good = code >= least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    }
    if (!good) {
      out += "\xEF\xBF\xBD";
      // Only one byte is passed over, so what follows a broken lead byte is judged by itself: E2
      // 28 becomes U+FFFD and then "(".
      ++i;
      continue;
    }
    // Tabs, line breaks and other ASCII controls each become a space, which keeps a label on one
    // line and fit for XML.
    if (length == 1 && (c < 0x20 || c == 0x7F)) {
      out += ' ';
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}

struct Range {
  double low = 0, high = 1;
};

// The values' range; a single value is given a span around it, so that the axis has one.
Range Span(double low, double high, double halfSpanForOne) {
  // Written as a negation so that NaN fails it too. With no samples the ends come in as +infinity
  // and -infinity, and the axis becomes 0 to 1; ends asked for in reverse order fall back to the
  // same range.
  if (!(low <= high)) return {0, 1};
  if (low == high) return {low - halfSpanForOne, high + halfSpanForOne};
  return {low, high};
}

// Turns values into places in the plot. Both ranges must have a width other than zero, as they are
// divided by. Y is turned over because the figure counts downwards: with top 40, height 400 and a
// range of 0 to 10, the value 10 lands at 40 and 0 at 440.
struct Mapping {
  FigureRect plot;
  Range x, y;
  double X(double value) const { return plot.left + (value - x.low) / (x.high - x.low) * plot.width; }
  double Y(double value) const { return plot.top + plot.height - (value - y.low) / (y.high - y.low) * plot.height; }
};

// Every sample inside the time axis, joined; where they outnumber the plot's pixel columns,
// each column's minimum and maximum in the order they came, so that no peak is lost.
std::vector<FigurePoint> TracePoints(const FigureSeries& series, const Mapping& m) {
  std::vector<FigurePoint> points;
  std::size_t shown = 0;
  const std::size_t n = std::min(series.x.size(), series.volts.size());
  // A value beyond a double's range has no place on the axis: it is left out, not drawn at an edge.
  const auto inside = [&](std::size_t i) {
    return series.x[i] >= m.x.low && series.x[i] <= m.x.high && std::isfinite(series.volts[i]);
  };
  // Counted beforehand because the choice between drawing each sample and thinning them depends on
  // the number inside the axis, not on the recording's whole length.
  for (std::size_t i = 0; i < n; ++i) shown += inside(i) ? 1 : 0;
  const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(m.plot.width)));
  if (shown <= columns) {
    for (std::size_t i = 0; i < n; ++i) {
      if (inside(i)) points.push_back({m.X(series.x[i]), m.Y(series.volts[i])});
    }
    return points;
  }
  // The indices of a column's lowest and highest sample, meaningful only once `any` is set.
  struct Column {
    bool any = false;
    std::size_t minAt = 0, maxAt = 0;
  };
  std::vector<Column> column(columns);
  for (std::size_t i = 0; i < n; ++i) {
    if (!inside(i)) continue;
    const double offset = std::floor(m.X(series.x[i]) - m.plot.left);
    // A sample at the axis's right end has an offset equal to the plot's width, so in a plot 754
    // wide it would fall in column 754 and is put in 753. The lower bound catches a rounding just
    // below zero, which must not be converted to an unsigned index.
    Column& c = column[std::min(columns - 1, static_cast<std::size_t>(std::max(0.0, offset)))];
    if (!c.any) {
      c = {true, i, i};
    } else {
      // Strict comparisons, so among equal values the earliest sample keeps the place.
      if (series.volts[i] < series.volts[c.minAt]) c.minAt = i;
      if (series.volts[i] > series.volts[c.maxAt]) c.maxAt = i;
    }
  }
  for (std::size_t k = 0; k < columns; ++k) {
    if (!column[k].any) continue;
    const double x = m.plot.left + static_cast<double>(k) + 0.5;
    // The smaller index came first in the recording, so the line runs through the two extremes in
    // their true order. A column with one sample gives the same point twice, and a trace has at
    // most two points for each column.
    const std::size_t first = std::min(column[k].minAt, column[k].maxAt);
    const std::size_t second = std::max(column[k].minAt, column[k].maxAt);
    points.push_back({x, m.Y(series.volts[first])});
    points.push_back({x, m.Y(series.volts[second])});
  }
  return points;
}

FigureLine Segment(const char* role, FigurePoint a, FigurePoint b, FigureColour colour, double width) {
  return {role, {a, b}, colour, width, {}, false};
}

}  // namespace

// Takes the smallest step of 1, 2 or 5 times a power of ten that is not below span / most. For 0
// to 7 with at most 4 intervals, the rough step is 1.75, the step 2, and the ticks are 0, 2, 4 and
// 6. A span that is empty, negative or not finite gives no ticks, but step keeps its default of 1,
// so callers can still divide by it.
AxisTicks TicksBetween(double low, double high, int most) {
  AxisTicks ticks;
  const double span = high - low;
  if (!(span > 0) || most < 1 || !std::isfinite(span)) return ticks;
  const double rough = span / most;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // Stands when the rough step is above 5 times the power, as 7 is: the step is then 10.
  double step = 10 * power;
  for (double factor : {1.0, 2.0, 5.0}) {
    // The tiny allowance keeps a rough step that rounding left just above 2 from being pushed on
    // to 5.
    if (factor * power >= rough * (1 - 1e-9)) {
      step = factor * power;
      break;
    }
  }
  ticks.step = step;
  // As many decimals as the step needs: 0 for a step of 2, 1 for 0.5, 2 for 0.02. The small
  // subtraction keeps a logarithm a hair above a whole number from adding one more.
  ticks.decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  const double slack = step * 1e-6;
  // Each tick is a multiple of the step instead of a running sum, so errors do not pile up. The
  // slack saves the last tick: 3 * 0.1 comes out slightly above 0.3 and would otherwise be missed
  // on an axis ending there.
  for (double k = std::ceil((low - slack) / step); k * step <= high + slack; ++k) ticks.values.push_back(k * step);
  return ticks;
}

std::string TickText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  // No "-0" or "-0.00" for a tick at zero.
  if (result.find_first_not_of("-0.") == std::string::npos && result[0] == '-') result.erase(0, 1);
  return result;
}

FigureLayout LayOutFigure(const FigureRequest& request) {
  const double u = request.unitsPerPoint;
  FigureLayout layout;
  layout.width = request.width;
  layout.height = request.height;
  // At least one unit each way, however small the page, so the mapping has an area to work in. The
  // default page of 842 by 595 leaves a plot of 754 by 507.
  layout.plot = {kMarginLeft * u, kMarginTop * u, std::max(1.0, request.width - (kMarginLeft + kMarginRight) * u),
                 std::max(1.0, request.height - (kMarginTop + kMarginBottom) * u)};

  // The time axis: the ends asked for, else the samples' span.
  double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
  for (const FigureSeries& s : request.series) {
    // Only the first and last x are looked at, so each series has to be in ascending order. An
    // empty series does not affect the range.
    if (!s.x.empty()) xLow = std::min(xLow, s.x.front()), xHigh = std::max(xHigh, s.x.back());
  }
  Range x = Span(request.from.value_or(xLow), request.to.value_or(xHigh), 0.5);
  // The voltage axis: the shown samples' range, out to whole ticks.
  double yLow = std::numeric_limits<double>::infinity(), yHigh = -yLow;
  for (const FigureSeries& s : request.series) {
    for (std::size_t i = 0; i < std::min(s.x.size(), s.volts.size()); ++i) {
      // Samples outside the time axis do not count, so narrowing the time range also fits the
      // voltage axis to what is left in view.
      if (s.x[i] >= x.low && s.x[i] <= x.high && std::isfinite(s.volts[i])) {
        yLow = std::min(yLow, s.volts[i]), yHigh = std::max(yHigh, s.volts[i]);
      }
    }
  }
  Range y = Span(yLow, yHigh, 0.5);
  const int mostY = std::max(2, static_cast<int>(layout.plot.height / (kPointsPerYTick * u)));
  const AxisTicks yTicks0 = TicksBetween(y.low, y.high, mostY);
  // The range grows outwards to whole steps, so the axis begins and ends on a tick. Volts from
  // 0.13 to 0.97 with at most 12 intervals give a step of 0.1 and an axis from 0.1 to 1.0.
  y = {std::floor(y.low / yTicks0.step) * yTicks0.step, std::ceil(y.high / yTicks0.step) * yTicks0.step};
  // The ticks are worked out afresh for the widened range, with one more interval allowed because
  // the widening may have added to them.
  const AxisTicks yTicks = TicksBetween(y.low, y.high, mostY + 1);
  const AxisTicks xTicks =
      TicksBetween(x.low, x.high, std::max(2, static_cast<int>(layout.plot.width / (kPointsPerXTick * u))));
  const Mapping m{layout.plot, x, y};
  const FigureRect& p = layout.plot;
  const double bottom = p.top + p.height, right = p.left + p.width;

  // The grid goes in first so that the traces are drawn over it.
  for (double v : xTicks.values) {
    layout.lines.push_back(Segment("grid", {m.X(v), p.top}, {m.X(v), bottom}, kGrid, kGridWidth * u));
  }
  for (double v : yTicks.values) {
    layout.lines.push_back(Segment("grid", {p.left, m.Y(v)}, {right, m.Y(v)}, kGrid, kGridWidth * u));
  }
  for (std::size_t i = 0; i < request.series.size(); ++i) {
    // The final `true` marks the trace for clipping at the plot's edge; the other lines are not
    // clipped.
    FigureLine trace{
        "trace", TracePoints(request.series[i], m), kTraceColours[i % std::size(kTraceColours)], kTraceWidth * u, {},
        true};
    for (double length : kTraceDashes[i % std::size(kTraceDashes)]) trace.dash.push_back(length * u);
    layout.lines.push_back(std::move(trace));
  }
  // The first corner is repeated at the end to close the outline, and coming after the traces it
  // is drawn over them.
  layout.lines.push_back({"frame",
                          {{p.left, p.top}, {right, p.top}, {right, bottom}, {p.left, bottom}, {p.left, p.top}},
                          kBlack,
                          kFrameWidth * u,
                          {},
                          false});
  for (double v : xTicks.values) {
    layout.lines.push_back(
        Segment("tick", {m.X(v), bottom}, {m.X(v), bottom + kTickLength * u}, kBlack, kFrameWidth * u));
    // The y of a text is its baseline, so the font size is part of the offset: 4 for the tick, 2
    // of gap and 9 for the digits, 15 points below the plot.
    layout.texts.push_back({"xtick", m.X(v), bottom + (kTickLength + 2 + kTickSize) * u, TickText(v, xTicks.decimals),
                            kTickSize * u, FigureText::Anchor::kMiddle, false});
  }
  for (double v : yTicks.values) {
    layout.lines.push_back(
        Segment("tick", {p.left - kTickLength * u, m.Y(v)}, {p.left, m.Y(v)}, kBlack, kFrameWidth * u));
    // Lowering the baseline by about a third of the font size centres the digits on their tick.
    layout.texts.push_back({"ytick", p.left - (kTickLength + 3) * u, m.Y(v) + kTickSize * 0.35 * u,
                            TickText(v, yTicks.decimals), kTickSize * u, FigureText::Anchor::kEnd, false});
  }
  const char* xTitle =
      request.axis == TimeAxis::kSeconds ? "Time from the first sample (s)" : "Sample number (no sample time given)";
  layout.texts.push_back({"xtitle", p.left + p.width / 2,
                          bottom + (kTickLength + 4 + kTickSize + 6 + kAxisTitleSize) * u, xTitle, kAxisTitleSize * u,
                          FigureText::Anchor::kMiddle, false});
  layout.texts.push_back(
      {"ytitle", 18 * u, p.top + p.height / 2, "Voltage (V)", kAxisTitleSize * u, FigureText::Anchor::kMiddle, true});

  const bool legend = request.series.size() > 1;
  std::optional<std::string> title = request.title;
  // One recording without a title of its own is headed by its label. With several, the legend
  // carries the labels, and a title appears only if the request gives one.
  if (!title && !legend && !request.series.empty()) title = request.series.front().label;
  if (title) {
    layout.texts.push_back({"title", p.left + p.width / 2, (kMarginTop - 14) * u, ValidUtf8(*title), kTitleSize * u,
                            FigureText::Anchor::kMiddle, false});
  }
  if (legend) {
    const double row = kLegendSize * 1.6 * u, swatch = 28 * u, pad = 6 * u;
    std::size_t longest = 0;
    std::vector<std::string> labels;
    for (const FigureSeries& s : request.series) {
      labels.push_back(ValidUtf8(s.label));
      // This is the length in bytes, so a label with accented letters counts as longer than it
      // looks and gets a wider box, not a narrower one.
      longest = std::max(longest, labels.back().size());
    }
    const double textWidth = static_cast<double>(longest) * kEmsPerCharacter * kLegendSize * u;
    // Three pads stand left of the sample line, between it and the text, and after the text. A
    // longest label of 10 bytes gives 18 + 28 + 55.8 = 101.8 points. The limit keeps the box
    // inside the plot, but a label too long for it is not shortened.
    const double boxWidth = std::min(p.width - 2 * pad, pad * 3 + swatch + textWidth);
    layout.legendBox = {right - pad - boxWidth, p.top + pad, boxWidth,
                        pad * 2 + row * static_cast<double>(labels.size())};
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const double baseline = layout.legendBox.top + pad + row * static_cast<double>(i) + row * 0.7;
      const double left = layout.legendBox.left + pad;
      // The same index into both tables as for the trace, so the sample matches its recording in
      // colour and dash; it is drawn half as thick again.
      FigureLine sample{"legend",
                        {{left, baseline - kLegendSize * 0.35 * u}, {left + swatch, baseline - kLegendSize * 0.35 * u}},
                        kTraceColours[i % std::size(kTraceColours)],
                        kTraceWidth * 1.5 * u,
                        {},
                        false};
      for (double length : kTraceDashes[i % std::size(kTraceDashes)]) sample.dash.push_back(length * u);
      layout.lines.push_back(std::move(sample));
      layout.texts.push_back(
          {"legend", left + swatch + pad, baseline, labels[i], kLegendSize * u, FigureText::Anchor::kStart, false});
    }
  }
  return layout;
}

}  // namespace kov
