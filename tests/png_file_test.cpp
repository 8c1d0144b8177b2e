/*
 * Checks that WritePng stores a 16-colour image as an eight-bit indexed PNG and that ReadPng gives
 * back the same pixels and palette. Most tests build an image with Pattern, write it in the
 * fixture's scratch folder and either read it back or look at the raw bytes. Palette entries are
 * six-bit intensities in memory and eight-bit ones in the file, so both directions of that scaling
 * matter. Failures must arrive as std::runtime_error, with the path in the message where a file
 * could not be written or read.
 */
#include "host/PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextFiles.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return scratch_.PathOf(name); }

  // Makes an image whose rows are shifted by three colours each, so that swapped or skewed rows
  // show: pixel (2, 1) is (2 + 3) % 16 = 5. The three palette channels differ and stay within 0 to
  // 63; entry 15 is (60, 61, 3).
  static IndexedImage Pattern(int width, int height) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint8_t>((x + 3 * y) % 16));
    }
    for (int i = 0; i < 16; ++i) {
      image.palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(i * 4 + 1),
                          static_cast<std::uint8_t>(63 - i * 4)};
    }
    return image;
  }
  static std::vector<unsigned char> Bytes(const std::string& path) {
    const std::string bytes = tests::ReadAll(path);
    return {bytes.begin(), bytes.end()};
  }
  void Store(const std::string& name, const std::vector<unsigned char>& bytes) const {
    scratch_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // Reads four bytes, highest first; the caller makes sure that at + 3 is inside the vector. The
  // first byte is widened before its shift because, promoted to int, a value of 128 or more would
  // not fit after moving 24 bits.
  static std::uint32_t BigEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
  }

  tests::ScratchDirectory scratch_;
};

TEST_F(PngFileTest, RoundTripKeepsColourNumbersAndPalette) {
  const IndexedImage image = Pattern(640, 480);
  WritePng(PathOf("shot.png"), image);
  const IndexedImage back = ReadPng(PathOf("shot.png"));
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.palette, image.palette);

  const IndexedImage small = Pattern(3, 2);
  WritePng(PathOf("small.png"), small);
  EXPECT_EQ(ReadPng(PathOf("small.png")).pixels, small.pixels);
}

TEST_F(PngFileTest, FileIsEightBitIndexedWithThe16ColoursScaledTo8Bits) {
  IndexedImage image = Pattern(16, 4);
  image.palette = StandardPalette();
  WritePng(PathOf("standard.png"), image);
  const std::vector<unsigned char> bytes = Bytes(PathOf("standard.png"));

  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, name 4, data 13, checksum 4), so
  // the fixed offsets below need 33 bytes.
  ASSERT_GE(bytes.size(), 33u);
  ASSERT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(bytes, 16), 16u);
  EXPECT_EQ(BigEndian(bytes, 20), 4u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 3);  // indexed colour
  EXPECT_EQ(bytes[28], 0);  // not interlaced

  const std::string text(bytes.begin(), bytes.end());
  const std::size_t plte = text.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  // A chunk's length stands just before its name: 16 colours of 3 bytes are 48. Colour i starts at
  // 3 * i in the data, which puts brown, number 6, at 18.
  EXPECT_EQ(BigEndian(bytes, plte - 4), 48u);
  const std::vector<unsigned char> palette(bytes.begin() + plte + 4, bytes.begin() + plte + 52);
  // Blue (0, 0, 42), brown (42, 21, 0) and white (63, 63, 63).
  EXPECT_EQ(std::vector<unsigned char>(palette.begin() + 3, palette.begin() + 6),
            (std::vector<unsigned char>{0, 0, 170}));
  EXPECT_EQ(std::vector<unsigned char>(palette.begin() + 18, palette.begin() + 21),
            (std::vector<unsigned char>{170, 85, 0}));
  EXPECT_EQ(std::vector<unsigned char>(palette.begin() + 45, palette.begin() + 48),
            (std::vector<unsigned char>{255, 255, 255}));
}

TEST_F(PngFileTest, EverySixBitIntensitySurvivesTheRoundTrip) {
  IndexedImage image = Pattern(4, 4);
  // Two rounds cover all 64 values: the first uses 0 to 47, the second starts at 48 and wraps
  // round through 63 to 31.
  for (int start = 0; start < 64; start += 48) {
    for (int i = 0; i < 16; ++i) {
      auto v = [&](int k) { return static_cast<std::uint8_t>((start + i * 3 + k) % 64); };
      image.palette[i] = {v(0), v(1), v(2)};
    }
    WritePng(PathOf("intensities.png"), image);
    EXPECT_EQ(ReadPng(PathOf("intensities.png")).palette, image.palette) << start;
  }
}

TEST_F(PngFileTest, UnwritablePathIsReportedByName) {
  const std::string path = PathOf("missing-folder/shot.png");
  try {
    WritePng(path, Pattern(8, 8));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }

  IndexedImage inconsistent = Pattern(8, 8);
  // Leaves 63 pixels for an 8 by 8 image; the refusal must leave no file behind.
  inconsistent.pixels.pop_back();
  EXPECT_THROW(WritePng(PathOf("bad.png"), inconsistent), std::runtime_error);
  EXPECT_FALSE(fs::exists(PathOf("bad.png")));
}

TEST_F(PngFileTest, ReadingRefusesWhatIsNotSuchAPng) {
  WritePng(PathOf("good.png"), Pattern(64, 64));
  const std::vector<unsigned char> good = Bytes(PathOf("good.png"));

  // Truecolour: the colour type in IHDR changed and its checksum made right again.
  std::vector<unsigned char> truecolour = good;
  truecolour[25] = 2;
  // The checksum covers the chunk's name and its 13 data bytes, 17 from offset 12, and is stored
  // highest byte first at 29. With it right, the colour type is the one thing left to refuse.
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, truecolour.data() + 12, 17));
  for (int k = 0; k < 4; ++k) truecolour[29 + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
  Store("truecolour.png", truecolour);

  Store("truncated.png", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2));
  std::vector<unsigned char> corrupt = good;
  corrupt[good.size() / 2] ^= 0xFF;  // inside the image data: its checksum no longer matches
  Store("corrupt.png", corrupt);
  Store("text.png", {'m', 'o', 'd', 'e', ' ', '0', '\n'});
  Store("empty.png", {});

  // absent.png is never stored, so a file that does not exist is held to the same rule as a
  // damaged one.
  for (const char* name : {"truecolour.png", "truncated.png", "corrupt.png", "text.png", "empty.png", "absent.png"}) {
    const std::string path = PathOf(name);
    try {
      ReadPng(path);
      ADD_FAILURE() << name << " was read";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace kov
