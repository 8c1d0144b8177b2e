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

// The same pixels as separate rectangles, for a host that pays by the pixel it redraws: the
// screen in stripes of `stripe` rows, each stripe's changes in runs of columns that lie at least
// `gap` unchanged columns apart, each as tall as its stripe's changed rows. A menu's bar and its help
// line then cost their own rows, and a graph's moved trace the cells it passes, not the plot.
std::vector<PixelRect> ChangedParts(const IndexedImage& before, const IndexedImage& after, int stripe = 16,
                                    int gap = 32);

}  // namespace kov
