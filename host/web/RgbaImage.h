#pragma once
// The screen's picture as the browser's canvas takes it: four bytes a pixel (red, green, blue,
// opaque alpha), row by row, each colour number looked up in the palette in force.
#include <cstdint>
#include <vector>

#include "host/ChangedArea.h"
#include "host/ScreenImage.h"

namespace kov {

std::vector<std::uint8_t> ToRgba(const IndexedImage& image);
// Only the pixels of `area`, which lies inside the image, row by row.
std::vector<std::uint8_t> ToRgba(const IndexedImage& image, PixelRect area);

}  // namespace kov
