#include "host/web/RgbaImage.h"

#include <array>
#include <cstring>

namespace kov {

std::vector<std::uint8_t> ToRgba(const IndexedImage& image) {
  return ToRgba(image, PixelRect{0, 0, image.width, image.height});
}

std::vector<std::uint8_t> ToRgba(const IndexedImage& image, PixelRect area) {
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb6& entry = image.palette[i];
    colours[i] = {To8Bit(entry.red), To8Bit(entry.green), To8Bit(entry.blue), 255};
  }
  if (area.Empty()) return {};
  // Sized once and written four bytes at a time: an append a pixel costs a call to memcpy each
  // in WebAssembly, a quarter of the first picture's time.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(area.width) * area.height * 4);
  std::uint8_t* out = rgba.data();
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = area.x; x < area.x + area.width; ++x, out += 4) {
      // A colour number past the palette never reaches here from the renderer; masking keeps a
      // stray one inside it.
      std::memcpy(out, colours[row[x] & 0x0F].data(), 4);
    }
  }
  return rgba;
}

}  // namespace kov
