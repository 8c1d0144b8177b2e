/*
 * Turns a failed pixel comparison into three PNG files and the text that names them.
 * WriteMismatchPictures picks a folder from the running test's name, writes both pictures as given
 * and then the one DifferencePicture makes: a grey copy of the expected picture with differing
 * pixels painted over. Two static variables carry the last test's name and its mismatch count from
 * call to call, and they decide when the folder is emptied.
 */
#include "tests/support/MismatchPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "host/PngFile.h"

namespace kov::tests {
namespace {

// Fifteen greys leave entry 15 free for the mark, so no grey can be mistaken for it.
constexpr int kGreys = 15;    // palette entries 0 to 14
constexpr int kGreyStep = 2;  // grey n is n x 2 of 63: the brightest stays below half
constexpr Rgb6 kMarkColour{63, 0, 63};

// A file name of letters, digits, dots, dashes and underscores only: a parameterised test's name
// has slashes.
std::string FileNameOf(const std::string& name) {
  std::string safe = name;
  // The cast matters because isalnum is undefined for a negative char. "Suite/Case.Name/0" becomes
  // "Suite_Case.Name_0", a single folder name instead of nested ones.
  std::replace_if(
      safe.begin(), safe.end(),
      [](char c) { return !(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'); }, '_');
  return safe;
}

std::string RunningTestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return "outside-any-test";
  return std::string(test->test_suite_name()) + "." + test->name();
}

int GreyOf(const Rgb6& colour) {
  // The weights add up to 100, so full white (63, 63, 63) gives exactly 63.
  const int brightness = (30 * colour.red + 59 * colour.green + 11 * colour.blue) / 100;  // 0 to 63
  // Adding 31 rounds to the nearest grey: brightness 2 gives 59 / 63 = 0, 3 gives 73 / 63 = 1, and
  // 63 gives 913 / 63 = 14, the last grey.
  return (brightness * (kGreys - 1) + 31) / 63;
}

bool Inside(const IndexedImage& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

}  // namespace

IndexedImage CanvasPicture(const Canvas& canvas) {
  IndexedImage picture;
  picture.width = Canvas::kWidth;
  picture.height = Canvas::kHeight;
  // The pixels are copied, so later drawing on the canvas does not change the picture.
  picture.pixels.assign(canvas.Pixels(), canvas.Pixels() + Canvas::kWidth * Canvas::kHeight);
  picture.palette = canvas.CurrentPalette();
  return picture;
}

IndexedImage DifferencePicture(const IndexedImage& expected, const IndexedImage& actual, const PixelArea& compared) {
  // One index serves both pictures below, which holds only when their sizes agree.
  if (expected.width != actual.width || expected.height != actual.height) {
    throw std::invalid_argument("the pictures are of different sizes");
  }
  IndexedImage difference;
  difference.width = expected.width;
  difference.height = expected.height;
  for (int i = 0; i < kGreys; ++i) {
    const auto level = static_cast<std::uint8_t>(i * kGreyStep);
    difference.palette[static_cast<std::size_t>(i)] = {level, level, level};
  }
  difference.palette[kDifferenceMark] = kMarkColour;
  difference.pixels.reserve(expected.pixels.size());
  for (std::uint8_t colour : expected.pixels) {
    difference.pixels.push_back(static_cast<std::uint8_t>(GreyOf(expected.palette[colour & 15])));
  }
  for (int y = compared.top; y <= compared.bottom; ++y) {
    for (int x = compared.left; x <= compared.right; ++x) {
      // The compared area may reach past the picture's edges; the part outside is skipped.
      if (!Inside(expected, x, y)) continue;
      const auto at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(expected.width) + static_cast<std::size_t>(x);
      // Colour numbers are compared, not the colours they show, so a difference in the palettes
      // alone leaves no mark.
      if (expected.pixels[at] != actual.pixels[at]) difference.pixels[at] = kDifferenceMark;
    }
  }
  return difference;
}

std::string MismatchFolder() {
  return (std::filesystem::path(KOVGRAPH_TEST_OUTPUT_DIR) / "pixel-mismatches" / FileNameOf(RunningTestName()))
      .string();
}

std::string WriteMismatchPictures(const IndexedImage& expected, const IndexedImage& actual, const PixelArea& compared) {
  // Counted per test, so that a test comparing several pictures keeps each of its mismatches.
  static std::string lastTest;
  static int mismatches = 0;
  const std::string folder = MismatchFolder();
  try {
    // A new name means the first mismatch of another test: the count restarts and the folder is
    // cleared once, so later mismatches of the same test are kept.
    if (RunningTestName() != lastTest) {
      lastTest = RunningTestName();
      mismatches = 0;
      std::filesystem::remove_all(folder);  // what an earlier run left
    }
    std::filesystem::create_directories(folder);
    // The count goes up before anything is written, so a failed write still uses up its number.
    const std::string stem = folder + "/" + std::to_string(++mismatches) + "-";
    WritePng(stem + "expected.png", expected);
    WritePng(stem + "actual.png", actual);
    WritePng(stem + "difference.png", DifferencePicture(expected, actual, compared));
    return "expected picture: " + stem + "expected.png\nactual picture: " + stem +
           "actual.png\ndifference picture (differing pixels in magenta over the expected one in grey): " + stem +
           "difference.png";
  } catch (const std::exception& error) {
    return std::string("no pictures written: ") + error.what();
  }
}

}  // namespace kov::tests
