/*
 * Converts small indexed images to RGBA and compares the bytes, four to a pixel, for a whole image
 * and for an area of one.
 */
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
  // Six-bit 63, 1 and 32 become 255, 4 and 130; multiplying by 4 alone would give 252 for the
  // first, short of full brightness, and 128 for the last.
  const std::vector<std::uint8_t> expected = {0, 0, 0, 255, 255, 4, 130, 255, 255, 255, 255, 255};
  EXPECT_EQ(rgba, expected);
}

TEST(RgbaImageTest, AnAreaGivesOnlyItsOwnPixelsRowByRow) {
  IndexedImage image;
  image.width = 3;
  image.height = 3;
  image.pixels = {0, 0, 0, 0, 15, 1, 0, 4, 2};
  image.palette = StandardPalette();
  const std::vector<std::uint8_t> rgba = ToRgba(image, PixelRect{1, 1, 2, 2});
  // Two rows of two pixels, four bytes each; the test stops here on another size because the
  // iterators below could run past the end.
  ASSERT_EQ(rgba.size(), 16u);
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin() + 4, rgba.begin() + 8), (std::vector<std::uint8_t>{0, 0, 170, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin() + 8, rgba.begin() + 12),
            (std::vector<std::uint8_t>{170, 0, 0, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin() + 12, rgba.end()), (std::vector<std::uint8_t>{0, 170, 0, 255}));
  EXPECT_TRUE(ToRgba(image, PixelRect{}).empty());
}

}  // namespace
}  // namespace kov
