#pragma once
// What a pixel comparison leaves behind when it fails: the expected and the actual picture and
// a picture of their differences, as PNG files in a folder named after the test, under the
// build's Testing/ folder (tests/README.md says where and how to read them).
#include <cstdint>
#include <string>

#include "host/ScreenImage.h"
#include "screen/Canvas.h"

namespace kov::tests {

// A rectangle of pixels, both ends included.
struct PixelArea {
  int left, top, right, bottom;
};

// The colour the difference picture marks a differing pixel with: bright magenta, which the
// dimmed grey copy beneath never shows.
inline constexpr std::uint8_t kDifferenceMark = 15;

// A canvas as a picture of its colour numbers with its palette, as a graphics shot has it.
IndexedImage CanvasPicture(const Canvas& canvas);

// `expected` in dim greys (each colour by its brightness, at most 28 of 63), and every pixel of
// `compared` where `actual` differs in kDifferenceMark. The pictures are of one size.
IndexedImage DifferencePicture(const IndexedImage& expected, const IndexedImage& actual, const PixelArea& compared);

// The folder of the running test's pictures: Testing/pixel-mismatches/SUITE.TEST.
std::string MismatchFolder();

// Writes N-expected.png, N-actual.png and N-difference.png into MismatchFolder(), N counting the
// mismatches of the running test from 1 (the folder is emptied at its first), and returns the
// lines for the failure message that name them, or the reason they could not be written.
std::string WriteMismatchPictures(const IndexedImage& expected, const IndexedImage& actual, const PixelArea& compared);

}  // namespace kov::tests
