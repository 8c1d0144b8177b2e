// The smooth shrink: each output pixel the exact average of what it covers, and any part of it
// exactly what the whole gives there.
#include "host/AreaShrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace kov {
namespace {

IndexedImage Filled(int width, int height, std::uint8_t colour) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
  image.palette = StandardPalette();
  return image;
}

int Red(const RgbImage& image, int x, int y) {
  return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
}

TEST(ShrinkByArea, EachPixelIsTheAverageOfWhatItCovers) {
  // One colour stays that colour at any size.
  const RgbImage grey = ShrinkByArea(Filled(640, 480, 7), 128, 96);
  ASSERT_EQ(grey.width, 128);
  ASSERT_EQ(grey.height, 96);
  for (std::uint8_t value : grey.pixels) ASSERT_EQ(value, 170);

  // A white column among black ones in 640 to 128: a fifth of its output column, on every row.
  IndexedImage column = Filled(640, 480, 0);
  for (int y = 0; y < 480; ++y) column.pixels[static_cast<std::size_t>(y) * 640 + 322] = 15;
  const RgbImage thin = ShrinkByArea(column, 128, 96);
  for (int y = 0; y < 96; ++y) {
    ASSERT_EQ(Red(thin, 64, y), 51) << y;
    ASSERT_EQ(Red(thin, 63, y), 0) << y;
    ASSERT_EQ(Red(thin, 65, y), 0) << y;
  }

  // Sizes that do not divide: 3 to 2, each output pixel covers one and a half; the white middle
  // pixel gives half of itself to each, a third of what each covers, and no brightness is lost.
  IndexedImage dot = Filled(3, 1, 0);
  dot.pixels[1] = 15;
  const RgbImage halves = ShrinkByArea(dot, 2, 1);
  EXPECT_EQ(Red(halves, 0, 0), 85);
  EXPECT_EQ(Red(halves, 1, 0), 85);

  EXPECT_EQ(ShrinkByArea(dot, 0, 1).width, 0);
}

// The average worked out the long way: every source pixel's overlap with the output pixel,
// rounded half up.
RgbImage AveragedPixelByPixel(const IndexedImage& image, int width, int height) {
  RgbImage out;
  out.width = width;
  out.height = height;
  const long long total = static_cast<long long>(image.width) * image.height;
  for (int oy = 0; oy < height; ++oy) {
    for (int ox = 0; ox < width; ++ox) {
      long long sums[3] = {};
      // The source pixels that can overlap it, and a step past on either side.
      const int firstY = std::max(0, oy * image.height / height - 1);
      const int lastY = std::min(image.height - 1, (oy + 1) * image.height / height + 1);
      const int firstX = std::max(0, ox * image.width / width - 1);
      const int lastX = std::min(image.width - 1, (ox + 1) * image.width / width + 1);
      for (int sy = firstY; sy <= lastY; ++sy) {
        const long long overlapY = std::min<long long>((oy + 1LL) * image.height, (sy + 1LL) * height) -
                                   std::max<long long>(static_cast<long long>(oy) * image.height, sy * 1LL * height);
        if (overlapY <= 0) continue;
        for (int sx = firstX; sx <= lastX; ++sx) {
          const long long overlapX = std::min<long long>((ox + 1LL) * image.width, (sx + 1LL) * width) -
                                     std::max<long long>(static_cast<long long>(ox) * image.width, sx * 1LL * width);
          if (overlapX <= 0) continue;
          const Rgb6& c = image.palette[image.pixels[static_cast<std::size_t>(sy) * image.width + sx]];
          const int channels[3] = {To8Bit(c.red), To8Bit(c.green), To8Bit(c.blue)};
          for (int i = 0; i < 3; ++i) sums[i] += overlapX * overlapY * channels[i];
        }
      }
      for (long long sum : sums) out.pixels.push_back(static_cast<std::uint8_t>((sum + total / 2) / total));
    }
  }
  return out;
}

// A screen-like picture: one colour over long runs, lines one pixel wide, every colour used.
IndexedImage ScreenLike(int width, int height) {
  IndexedImage image = Filled(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t& pixel = image.pixels[static_cast<std::size_t>(y) * width + x];
      if (x % 7 == 3 || y % 5 == 1) pixel = 8;
      if ((x * 13 + y * 7) % 23 == 0) pixel = static_cast<std::uint8_t>((x + y) % 16);
    }
  }
  return image;
}

TEST(ShrinkByArea, AgreesWithTheAverageWorkedOutPixelByPixel) {
  // Ratios whose sums fit one word, ones that need the wide sums, enlarging, and one pixel.
  const struct {
    int fromWidth, fromHeight, width, height;
  } cases[] = {{640, 480, 256, 192}, {720, 400, 256, 192},  {640, 480, 128, 96},
               {640, 480, 257, 193}, {640, 480, 1000, 750}, {720, 400, 960, 720},
               {97, 61, 13, 11},     {3, 2, 7, 5},          {640, 480, 1, 1}};
  for (const auto& c : cases) {
    const IndexedImage image = ScreenLike(c.fromWidth, c.fromHeight);
    const RgbImage expected = AveragedPixelByPixel(image, c.width, c.height);
    const RgbImage shrunk = ShrinkByArea(image, c.width, c.height);
    ASSERT_EQ(shrunk.width, c.width);
    ASSERT_EQ(shrunk.height, c.height);
    EXPECT_EQ(shrunk.pixels, expected.pixels)
        << c.fromWidth << "x" << c.fromHeight << " to " << c.width << "x" << c.height;
  }
}

// The RGBA pixels of `area` cut out of the whole shrink.
std::vector<std::uint8_t> CutFromWhole(const RgbImage& whole, PixelRect area) {
  std::vector<std::uint8_t> rgba;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint8_t* pixel = whole.pixels.data() + (static_cast<std::size_t>(y) * whole.width + x) * 3;
      rgba.insert(rgba.end(), {pixel[0], pixel[1], pixel[2], 255});
    }
  }
  return rgba;
}

TEST(ShrinkPartByArea, EachPartIsWhatTheWholeShrinkGivesThere) {
  const IndexedImage screen = ScreenLike(640, 480);
  // Sizes a page's canvas takes (a ratio whose sums pack in a word, ones that do not, enlarging)
  // and a thumbnail's that divides nothing.
  const struct { int width, height; } sizes[] = {{960, 720}, {1172, 879}, {1696, 1272}, {257, 193}};
  for (const auto& size : sizes) {
    const RgbImage whole = ShrinkByArea(screen, size.width, size.height);
    const int w = size.width;
    const int h = size.height;
    // The whole, a cursor's cell inside, a band along each edge, the last pixel, the first row.
    const PixelRect parts[] = {{0, 0, w, h},        {w / 3 + 1, h / 2 - 1, 13, 21}, {w - 7, 0, 7, h},
                               {0, h - 5, w, 5},    {w - 1, h - 1, 1, 1},           {0, 0, w, 1},
                               {w / 2, 1, w / 4, 3}};
    for (const PixelRect& part : parts) {
      std::vector<std::uint8_t> rgba;
      EXPECT_EQ(ShrinkPartByArea(screen, w, h, part, rgba), part);
      EXPECT_EQ(rgba, CutFromWhole(whole, part))
          << w << "x" << h << " at " << part.x << "," << part.y << " " << part.width << "x" << part.height;
    }
  }
}

TEST(ShrinkPartByArea, APartReachingOutsideIsCutToTheShrink) {
  const IndexedImage screen = ScreenLike(640, 480);
  const RgbImage whole = ShrinkByArea(screen, 300, 200);
  const struct {
    PixelRect asked, inside;
  } cases[] = {
      {{-4, -3, 10, 10}, {0, 0, 6, 7}},
      {{290, 195, 20, 20}, {290, 195, 10, 5}},
      // So far out that the far edge's sum wraps in int: cut, not wrapped round.
      {{-5, -5, INT_MAX, INT_MAX}, {0, 0, 300, 200}},
      {{250, 0, INT_MAX, 2}, {250, 0, 50, 2}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> rgba;
    EXPECT_EQ(ShrinkPartByArea(screen, 300, 200, c.asked, rgba), c.inside);
    EXPECT_EQ(rgba, CutFromWhole(whole, c.inside)) << c.asked.x << "," << c.asked.y;
  }
}

TEST(ShrinkPartByArea, NothingIsWrittenForAnEmptyPartOrAShrinkOfNoSize) {
  const IndexedImage screen = ScreenLike(64, 48);
  IndexedImage torn = screen;
  torn.pixels.pop_back();  // fewer colour numbers than its size holds
  // Sizes that share no factor with the shrink's: a weights' total too large for 32-bit sums.
  const IndexedImage huge = Filled(4101, 4100, 1);
  const struct {
    const IndexedImage& image;
    int width, height;
    PixelRect asked;
  } cases[] = {
      {screen, 32, 24, {3, 3, 0, 5}},       {screen, 32, 24, {3, 3, 5, -1}},  {screen, 32, 24, {32, 0, 4, 4}},
      {screen, 32, 24, {0, 24, 4, 4}},      {screen, 32, 24, {-9, 0, 9, 4}},  {screen, 32, 24, {INT_MAX, 0, 4, 4}},
      {screen, 32, 24, {INT_MIN, 0, 4, 4}}, {screen, 0, 24, {0, 0, 4, 4}},    {screen, 32, -1, {0, 0, 4, 4}},
      {torn, 32, 24, {0, 0, 4, 4}},         {huge, 4100, 4099, {0, 0, 4, 4}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> rgba = {1, 2, 3};
    EXPECT_TRUE(ShrinkPartByArea(c.image, c.width, c.height, c.asked, rgba).Empty()) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{1, 2, 3}));
  }
}

}  // namespace
}  // namespace kov
