/*
 * Writes a finished layout as one SVG text, adding each element to a single string. SVG paints in
 * document order, so the order of writing decides what covers what: background, lines, texts, and
 * then the legend's box with its own lines and texts on top. Numbers and colours go through small
 * formatters that keep the output short and repeatable. The layout's coordinates are used
 * unchanged, as the view box has the same size as the page.
 */
#include "figure/FigureSvg.h"

#include <cmath>
#include <cstdio>

namespace kov {

namespace {

// Coordinates to a hundredth of a unit, without needless zeros: the same bytes on every machine.
std::string Number(double value) {
  char text[64];
  // Two decimals are always printed, so stripping zeros at the end stops at the point and cannot
  // eat into the whole part: 12.50 becomes 12.5 and 100.00 becomes 100. A value such as -0.001
  // comes out as "-0" and loses its sign below.
  std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  if (result == "-0") result = "0";
  return result;
}

std::string Colour(const FigureColour& c) {
  char text[8];
  // Clamped to 0 to 1 first, so each channel takes exactly two hex digits and the text fits its 8
  // bytes with the closing zero. For example, 0.85 * 255 = 216.75 rounds to 217, written d9.
  const auto channel = [](double v) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.red), channel(c.green), channel(c.blue));
  return text;
}

// Goes over the source once and never over its own output, so the "&" of an entity is not escaped
// again. Only a text's content passes through here; roles are written as they stand and must be
// plain names.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void Line(std::string& svg, const FigureLine& line) {
  // A trace with no sample inside the time axis has no points and leaves no element.
  if (line.points.empty()) return;
  svg += "<polyline class=\"" + line.role + "\" fill=\"none\" stroke=\"" + Colour(line.colour) + "\" stroke-width=\"" +
         Number(line.width) + "\" stroke-linejoin=\"round\"";
  if (!line.dash.empty()) {
    svg += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < line.dash.size(); ++i) svg += (i > 0 ? " " : "") + Number(line.dash[i]);
    svg += "\"";
  }
  // Refers to the clipPath with the id "plot" that FigureSvg writes ahead of the lines.
  if (line.clipped) svg += " clip-path=\"url(#plot)\"";
  svg += " points=\"";
  for (std::size_t i = 0; i < line.points.size(); ++i) {
    svg += (i > 0 ? " " : "") + Number(line.points[i].x) + "," + Number(line.points[i].y);
  }
  svg += "\"/>\n";
}

void Text(std::string& svg, const FigureText& text) {
  // Indexed by the Anchor value, so the order has to follow that enumeration.
  static const char* const kAnchors[] = {"start", "middle", "end"};
  svg += "<text class=\"" + text.role + "\" x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
         Number(text.size) + "\" text-anchor=\"" + kAnchors[static_cast<int>(text.anchor)] + "\"";
  // SVG turns clockwise for positive angles, so -90 is the quarter turn anticlockwise, about the
  // text's own anchor point.
  if (text.vertical) svg += " transform=\"rotate(-90 " + Number(text.x) + " " + Number(text.y) + ")\"";
  svg += ">" + Escaped(text.text) + "</text>\n";
}

// Gives attributes only, without an element, so the clip path and the legend's box can share it.
std::string Rect(const FigureRect& r) {
  return "x=\"" + Number(r.left) + "\" y=\"" + Number(r.top) + "\" width=\"" + Number(r.width) + "\" height=\"" +
         Number(r.height) + "\"";
}

}  // namespace

std::string FigureSvg(const FigureLayout& layout) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(layout.width) + "\" height=\"" +
         Number(layout.height) + "\" viewBox=\"0 0 " + Number(layout.width) + " " + Number(layout.height) +
         "\" font-family=\"" + kFigureFont + ", sans-serif\">\n";
  svg += "<rect class=\"background\" width=\"" + Number(layout.width) + "\" height=\"" + Number(layout.height) +
         "\" fill=\"#ffffff\"/>\n";
  svg += "<clipPath id=\"plot\"><rect " + Rect(layout.plot) + "/></clipPath>\n";
  for (const FigureLine& line : layout.lines) {
    // Legend lines are held back here, as the white box would otherwise cover them.
    if (line.role != "legend") Line(svg, line);
  }
  for (const FigureText& text : layout.texts) {
    if (text.role != "legend") Text(svg, text);
  }
  // A width of zero means there is no legend, and then neither the box nor anything with the
  // legend role is written.
  if (layout.legendBox.width > 0) {
    svg += "<rect class=\"legend\" " + Rect(layout.legendBox) + " fill=\"#ffffff\" stroke=\"" +
           Colour(layout.legendFrame) + "\" stroke-width=\"0.5\"/>\n";
    for (const FigureLine& line : layout.lines) {
      if (line.role == "legend") Line(svg, line);
    }
    for (const FigureText& text : layout.texts) {
      if (text.role == "legend") Text(svg, text);
    }
  }
  return svg + "</svg>\n";
}

}  // namespace kov
