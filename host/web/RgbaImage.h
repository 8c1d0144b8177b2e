#pragma once
// The screen's picture as the browser's canvas takes it: four bytes a pixel (red, green, blue,
// opaque alpha), row by row, each colour number looked up in the palette in force.
#include <cstdint>
#include <vector>

#include "host/ScreenImage.h"

namespace kov {

std::vector<std::uint8_t> ToRgba(const IndexedImage& image);

}  // namespace kov
