#include "host/web/RgbaImage.h"

#include <array>

namespace kov {

std::vector<std::uint8_t> ToRgba(const IndexedImage& image) {
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb6& entry = image.palette[i];
    colours[i] = {To8Bit(entry.red), To8Bit(entry.green), To8Bit(entry.blue), 255};
  }
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.pixels.size() * 4);
  for (std::uint8_t pixel : image.pixels) {
    // A colour number past the palette never reaches here from the renderer; masking keeps a
    // stray one inside it.
    const auto& colour = colours[pixel & 0x0F];
    rgba.insert(rgba.end(), colour.begin(), colour.end());
  }
  return rgba;
}

}  // namespace kov
