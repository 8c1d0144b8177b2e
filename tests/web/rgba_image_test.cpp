#include "host/web/RgbaImage.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(RgbaImageTest, EachPixelIsItsPaletteColourScaledTo8BitsAndOpaque) {
  IndexedImage image;
  image.width = 3;
  image.height = 1;
  image.pixels = {0, 5, 15};
  image.palette = StandardPalette();
  image.palette[5] = Rgb6{63, 1, 32};  // a palette changed by the program, as the graph's may be
  const std::vector<std::uint8_t> rgba = ToRgba(image);
  const std::vector<std::uint8_t> expected = {0, 0, 0, 255, 255, 4, 130, 255, 255, 255, 255, 255};
  EXPECT_EQ(rgba, expected);
}

}  // namespace
}  // namespace kov
