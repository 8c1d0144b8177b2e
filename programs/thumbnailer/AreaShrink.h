#pragma once
// Shrinking a screen smoothly: each output pixel is the exact average of the part of the screen
// it covers, so thin lines fade in proportion to their share instead of vanishing or flickering
// between sizes as a sampling filter makes them.
#include <cstdint>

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

}  // namespace kov
