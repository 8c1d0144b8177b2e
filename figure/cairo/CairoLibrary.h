#pragma once
// cairo, loaded the first time a figure is drawn. A picture or a window that draws no figure
// never loads it: linked, it brought some twenty libraries into every start of the runner and
// the window, a quarter of a --graph picture's time.
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace kov {

// clang-format off
#define KOVGRAPH_CAIRO_FUNCTIONS(X) \
  X(cairo_clip) \
  X(cairo_create) \
  X(cairo_destroy) \
  X(cairo_fill_preserve) \
  X(cairo_image_surface_create) \
  X(cairo_image_surface_get_data) \
  X(cairo_image_surface_get_stride) \
  X(cairo_line_to) \
  X(cairo_move_to) \
  X(cairo_paint) \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_rectangle) \
  X(cairo_restore) \
  X(cairo_rotate) \
  X(cairo_save) \
  X(cairo_select_font_face) \
  X(cairo_set_dash) \
  X(cairo_set_font_size) \
  X(cairo_set_line_join) \
  X(cairo_set_line_width) \
  X(cairo_set_source_rgb) \
  X(cairo_show_text) \
  X(cairo_status) \
  X(cairo_status_to_string) \
  X(cairo_stroke) \
  X(cairo_surface_destroy) \
  X(cairo_surface_finish) \
  X(cairo_surface_flush) \
  X(cairo_surface_status) \
  X(cairo_text_extents) \
  X(cairo_translate)
// clang-format on

// The functions the figures use, each by its own name.
struct CairoLibrary {
#define KOVGRAPH_CAIRO_FIELD(name) decltype(&::name) name = nullptr;
  KOVGRAPH_CAIRO_FUNCTIONS(KOVGRAPH_CAIRO_FIELD)
#undef KOVGRAPH_CAIRO_FIELD
};

// cairo's functions, loaded once; nullptr with the reason in `why` where it cannot be loaded.
const CairoLibrary* LoadCairo(std::string& why);

}  // namespace kov
