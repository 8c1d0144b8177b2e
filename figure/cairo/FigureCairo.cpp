/*
 * Renders a laid-out figure through cairo, either to a PDF collected in a string or to packed RGB
 * bytes. Both entry points first store the loaded function table in one file-wide pointer; the
 * drawing helpers and the error formatter call through it, so none of them may run before that
 * load succeeds. The same drawing pass then serves both outputs, and only the surface underneath
 * differs. Problems come back as text in the result.
 */
#include "figure/cairo/FigureCairo.h"

#include <cmath>
#include <memory>

#include "figure/cairo/CairoLibrary.h"

namespace kov {

namespace {

// cairo's functions, once a figure has loaded them.
const CairoLibrary* lib = nullptr;

// The closure is the string given when the PDF surface was created. cairo may call this many
// times, so each piece is added after the last.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Colour(cairo_t* cr, const FigureColour& c) { lib->cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

void Line(cairo_t* cr, const FigureLine& line, const FigureRect& plot) {
  // front() below needs at least one point.
  if (line.points.empty()) return;
  // A clip can only be narrowed, so the save and restore pair is what lets the next line draw
  // outside the plot again; it also undoes the dash and join.
  lib->cairo_save(cr);
  if (line.clipped) {
    lib->cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
    // Clipping also consumes the rectangle's path, so its outline is not stroked with the line.
    lib->cairo_clip(cr);
  }
  lib->cairo_move_to(cr, line.points.front().x, line.points.front().y);
  for (std::size_t i = 1; i < line.points.size(); ++i) lib->cairo_line_to(cr, line.points[i].x, line.points[i].y);
  Colour(cr, line.colour);
  lib->cairo_set_line_width(cr, line.width);
  lib->cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // An empty pattern passes a count of 0, which turns dashing off and gives a solid line.
  lib->cairo_set_dash(cr, line.dash.data(), static_cast<int>(line.dash.size()), 0);
  lib->cairo_stroke(cr);
  lib->cairo_restore(cr);
}

void Text(cairo_t* cr, const FigureText& text) {
  lib->cairo_save(cr);
  lib->cairo_select_font_face(cr, kFigureFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  lib->cairo_set_font_size(cr, text.size);
  cairo_text_extents_t extents;
  lib->cairo_text_extents(cr, text.text.c_str(), &extents);
  // The advance is measured in the font just selected. With an advance of 40, middle gives 20 and
  // the remaining anchor 40, so the text starts that far before its anchor point.
  const double shift = text.anchor == FigureText::Anchor::kStart    ? 0
                       : text.anchor == FigureText::Anchor::kMiddle ? extents.x_advance / 2
                                                                    : extents.x_advance;
  // Moving the origin to the anchor first makes the rotation turn about it, and the shift then
  // runs along the baseline for vertical text too, which reads upwards.
  lib->cairo_translate(cr, text.x, text.y);
  if (text.vertical) lib->cairo_rotate(cr, -M_PI / 2);
  lib->cairo_move_to(cr, -shift, 0);
  lib->cairo_set_source_rgb(cr, 0, 0, 0);
  lib->cairo_show_text(cr, text.text.c_str());
  lib->cairo_restore(cr);
}

// Everything, in the SVG writer's order.
void Draw(cairo_t* cr, const FigureLayout& layout) {
  lib->cairo_set_source_rgb(cr, 1, 1, 1);
  lib->cairo_paint(cr);
  for (const FigureLine& line : layout.lines) {
    if (line.role != "legend") Line(cr, line, layout.plot);
  }
  for (const FigureText& text : layout.texts) {
    if (text.role != "legend") Text(cr, text);
  }
  // The legend comes last so that its white box covers any curve beneath it; without a box width,
  // no legend entry is drawn.
  if (layout.legendBox.width > 0) {
    const FigureRect& box = layout.legendBox;
    lib->cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    lib->cairo_set_source_rgb(cr, 1, 1, 1);
    // Keeps the path, so the stroke below frames the same rectangle.
    lib->cairo_fill_preserve(cr);
    Colour(cr, layout.legendFrame);
    lib->cairo_set_line_width(cr, 0.5);
    lib->cairo_set_dash(cr, nullptr, 0, 0);
    lib->cairo_stroke(cr);
    for (const FigureLine& line : layout.lines) {
      if (line.role == "legend") Line(cr, line, layout.plot);
    }
    for (const FigureText& text : layout.texts) {
      if (text.role == "legend") Text(cr, text);
    }
  }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

FigureBytes Failed(const char* what, cairo_status_t status) {
  return {std::nullopt, std::string(what) + ": " + lib->cairo_status_to_string(status)};
}

}  // namespace

FigureBytes FigurePdf(const FigureLayout& layout) {
  std::string why;
  if ((lib = LoadCairo(why)) == nullptr) return {std::nullopt, why};
  std::string bytes;
  {
    // The string is declared outside this block because destroying the surface can still write to
    // it, also on the early returns.
    Surface surface(lib->cairo_pdf_surface_create_for_stream(Append, &bytes, layout.width, layout.height),
                    lib->cairo_surface_destroy);
    Context cr(lib->cairo_create(surface.get()), lib->cairo_destroy);
    Draw(cr.get(), layout);
    // A context keeps its first error, including one from a failed surface, so one check after
    // drawing covers every call before it.
    if (cairo_status_t status = lib->cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
      return Failed("cairo cannot draw the figure", status);
    }
    cr.reset();
    // Finishing writes out the rest of the document, so the bytes are complete, and write errors
    // known, only after this.
    lib->cairo_surface_finish(surface.get());
    if (cairo_status_t status = lib->cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
      return Failed("cairo cannot write the PDF", status);
    }
  }
  return {std::move(bytes), ""};
}

FigurePixels FigureRgb(const FigureLayout& layout) {
  FigurePixels pixels;
  if ((lib = LoadCairo(pixels.problem)) == nullptr) return pixels;
  pixels.width = static_cast<int>(std::lround(layout.width));
  pixels.height = static_cast<int>(std::lround(layout.height));
  Surface surface(lib->cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height),
                  lib->cairo_surface_destroy);
  // The width and height are already filled in here, so a caller must judge success by the problem
  // text.
  if (cairo_status_t status = lib->cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    pixels.problem = Failed("cairo cannot make a picture of that size", status).problem;
    return pixels;
  }
  Context cr(lib->cairo_create(surface.get()), lib->cairo_destroy);
  Draw(cr.get(), layout);
  if (cairo_status_t status = lib->cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
    pixels.problem = Failed("cairo cannot draw the figure", status).problem;
    return pixels;
  }
  cr.reset();
  // Pending drawing must reach the memory before the pixels are read directly.
  lib->cairo_surface_flush(surface.get());
  // RGB24 keeps each pixel in a native-endian 32-bit word, 0x00RRGGBB.
  const unsigned char* data = lib->cairo_image_surface_get_data(surface.get());
  const int stride = lib->cairo_image_surface_get_stride(surface.get());
  pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 3);
  for (int y = 0; y < pixels.height; ++y) {
    // The stride counts bytes, so it is applied before the cast to 32-bit words.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < pixels.width; ++x) {
      // Each cast keeps the low 8 bits: 0x00336699 gives 0x33, then 0x66, then 0x99.
      pixels.rgb.push_back(static_cast<std::uint8_t>(row[x] >> 16));
      pixels.rgb.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      pixels.rgb.push_back(static_cast<std::uint8_t>(row[x]));
    }
  }
  return pixels;
}

}  // namespace kov
