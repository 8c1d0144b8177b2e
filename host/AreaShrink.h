#pragma once
// Shrinking a screen smoothly: each output pixel is the exact average of the part of the screen
// it covers, so thin lines fade in proportion to their share instead of vanishing or flickering
// between sizes as a sampling filter makes them.
#include <cstdint>
#include <vector>

#include "host/ChangedArea.h"
#include "host/RgbImage.h"
#include "host/ScreenImage.h"

namespace kov {

// The image averaged into `width` by `height` pixels (any positive size; enlarging repeats and
// blends at the edges the same way). An empty image for sizes that are not positive.
RgbImage ShrinkByArea(const IndexedImage& image, int width, int height);

// The same for colour numbers of `palette` kept elsewhere, `sourceWidth` by `sourceHeight`
// row by row: the machine's own canvas, with no copy made of it.
RgbImage ShrinkByArea(const std::uint8_t* pixels, int sourceWidth, int sourceHeight, const Palette& palette, int width,
                      int height);

// Only the pixels of `area` of the image averaged into `width` by `height`, each exactly what
// the whole shrink gives it, as a canvas takes them: four bytes a pixel (red, green, blue,
// opaque alpha), row by row, in `rgba` (resized to hold them, so that a caller may keep one
// buffer). Returns the part of `area` that lies inside the shrink, whose pixels those are; an
// empty rectangle, with `rgba` untouched, when none does, a size is not positive, or the image
// is too large for 32-bit sums (which only one of more than 2^32 / 255 pixels can be).
PixelRect ShrinkPartByArea(const IndexedImage& image, int width, int height, PixelRect area,
                           std::vector<std::uint8_t>& rgba);

}  // namespace kov
