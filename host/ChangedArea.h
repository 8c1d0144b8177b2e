#pragma once
// Where two pictures of the screen differ, so that a live host redraws only that part: a
// blinking cursor then costs one cell, not the whole screen.
#include <vector>

#include "host/ScreenImage.h"

namespace kov {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding every pixel where two images of the same size differ; the
// whole image when their sizes or palettes differ.
PixelRect ChangedArea(const IndexedImage& before, const IndexedImage& after);

// The same pixels in bands of rows, top to bottom, each the smallest rectangle holding its rows'
// changes; rows apart by at least `gap` unchanged ones are in bands of their own. A menu's bar
// and its help line then cost their own rows, not the screen between them.
std::vector<PixelRect> ChangedBands(const IndexedImage& before, const IndexedImage& after, int gap = 16);

}  // namespace kov
