#pragma once
// A picture in true colour, for what is no longer one of the machine's 16 colours: a screen
// shrunk to a thumbnail blends neighbouring pixels.
#include <cstdint>
#include <vector>

namespace kov {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, red, green and blue of each pixel
};

}  // namespace kov
