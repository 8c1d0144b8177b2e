// The pictures a failed pixel comparison leaves: where they go, that the message names them, and
// what the difference picture marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/PngFile.h"
#include "screen/Canvas.h"
#include "tests/support/GraphScenario.h"
#include "tests/support/MismatchPictures.h"
#include "tests/support/Shot.h"

namespace kov::tests {
namespace {

namespace fs = std::filesystem;

// The paths of the PNG files a failure message names, in its order: each runs from a space or
// a line start to ".png".
std::vector<std::string> PngPathsIn(const std::string& message) {
  std::vector<std::string> paths;
  // Searching on from end + 1 finds the next name, and a message without one gives an empty list.
  // The start is sought backwards from the dot, so a path holding a space would be cut down to its
  // last part.
  for (std::size_t end = message.find(".png"); end != std::string::npos; end = message.find(".png", end + 1)) {
    const std::size_t start = message.find_last_of(" \n", end) + 1;  // npos + 1 is 0
    // The 4 takes in ".png" itself: in "a /x/1.png" the dot is at 6 and the start at 2, so 6 + 4 -
    // 2 = 8 characters give "/x/1.png".
    paths.push_back(message.substr(start, end + 4 - start));
  }
  return paths;
}

// Pixels lie row by row, one colour number each: (300, 100) in a picture 640 wide is at 100 * 640
// + 300 = 64300. The range is not checked, so x and y must lie inside the picture.
std::uint8_t PixelOf(const IndexedImage& image, int x, int y) {
  return image
      .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

// The folder is removed before a test as well as after it: AMatchWritesNothing checks that it does
// not exist, and the mismatches made on purpose here leave nothing behind. For remove_all a folder
// that is not there is no error.
class MismatchPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(MismatchFolder()); }
  void TearDown() override { fs::remove_all(MismatchFolder()); }
};

TEST_F(MismatchPicturesTest, AFailedComparisonWritesTheThreePicturesItNames) {
  Canvas expected;
  expected.FillRectangle(0, 0, 639, 479, 1);
  expected.DrawLine(72, 100, 570, 100, 14);
  Shot shot;
  shot.mode = 12;
  shot.image = CanvasPicture(expected);
  shot.image.pixels[100 * 640 + 300] = 12;  // inside the compared rectangle
  shot.image.pixels[10 * 640 + 10] = 12;    // outside it

  // The result is kept instead of being asserted as true, since the failure is wanted and its
  // message is read below. Of the two changed pixels, (300, 100) lies within columns 72 to 570 and
  // rows 24 to 424, and (10, 10) does not.
  const ::testing::AssertionResult result = PixelsMatch(shot, expected, 72, 24, 570, 424);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("pixel (300, 100): expected colour 14, found 12"), std::string::npos)
      << result.message();
  const std::vector<std::string> paths = PngPathsIn(result.message());
  // Fatal, because the three paths are indexed from here on.
  ASSERT_EQ(paths.size(), 3u) << result.message();
  const std::string folder = MismatchFolder();
  EXPECT_EQ(paths[0], folder + "/1-expected.png");
  EXPECT_EQ(paths[1], folder + "/1-actual.png");
  EXPECT_EQ(paths[2], folder + "/1-difference.png");
  // The folder carries the suite's and the test's name, which keeps the pictures of different
  // tests apart.
  EXPECT_NE(folder.find("MismatchPicturesTest.AFailedComparisonWritesTheThreePicturesItNames"), std::string::npos);

  const IndexedImage expectedPng = ReadPng(paths[0]);
  EXPECT_EQ(expectedPng.pixels, CanvasPicture(expected).pixels);
  EXPECT_EQ(expectedPng.palette, expected.CurrentPalette());
  EXPECT_EQ(ReadPng(paths[1]).pixels, shot.image.pixels);

  const IndexedImage difference = ReadPng(paths[2]);
  ASSERT_EQ(difference.width, 640);
  ASSERT_EQ(difference.height, 480);
  EXPECT_EQ(PixelOf(difference, 300, 100), kDifferenceMark);
  EXPECT_EQ(difference.palette[kDifferenceMark], (Rgb6{63, 0, 63}));
  // A difference outside the compared rectangle is not marked, and nothing else is.
  EXPECT_NE(PixelOf(difference, 10, 10), kDifferenceMark);
  // Together with the check of (300, 100) above, a count of exactly 1 rules out a mark anywhere
  // else.
  EXPECT_EQ(std::count(difference.pixels.begin(), difference.pixels.end(), kDifferenceMark), 1);
}

TEST_F(MismatchPicturesTest, EachMismatchOfATestKeepsItsOwnPictures) {
  Canvas expected;
  Shot shot;
  shot.image = CanvasPicture(expected);
  shot.image.pixels[0] = 4;
  EXPECT_FALSE(PixelsMatch(shot, expected, 0, 0, 639, 479));
  const ::testing::AssertionResult second = PixelsMatch(shot, expected, 0, 0, 639, 479);
  EXPECT_FALSE(second);
  // The number in front goes up with each failed comparison of the test, so the second starts at
  // 2. Here at() throws if the message names no picture, where [] would read past the end.
  EXPECT_EQ(PngPathsIn(second.message()).at(0), MismatchFolder() + "/2-expected.png");
  for (const char* name : {"1-expected.png", "1-actual.png", "1-difference.png", "2-difference.png"}) {
    EXPECT_TRUE(fs::exists(MismatchFolder() + "/" + name)) << name;
  }
}

TEST_F(MismatchPicturesTest, AMatchWritesNothing) {
  Canvas expected;
  expected.DrawLine(0, 0, 639, 479, 9);
  Shot shot;
  shot.image = CanvasPicture(expected);
  EXPECT_TRUE(PixelsMatch(shot, expected, 0, 0, 639, 479));
  EXPECT_FALSE(fs::exists(MismatchFolder()));
}

TEST(DifferencePicture, TheExpectedPictureDimmedToGreysByBrightness) {
  IndexedImage expected;
  expected.width = 4;
  expected.height = 1;
  expected.pixels = {0, 15, 7, 8};  // black, white, light grey, dark grey
  expected.palette = StandardPalette();
  // The same picture on both sides leaves nothing to mark, so only the dimming is seen. The
  // corners are inclusive: columns 0 to 3 of row 0 are all four pixels.
  const IndexedImage difference = DifferencePicture(expected, expected, {0, 0, 3, 0});
  std::vector<int> levels;
  for (std::uint8_t colour : difference.pixels) {
    // The colour numbers are looked up in the difference picture's own palette, not in the
    // expected one's.
    const Rgb6 grey = difference.palette[colour];
    EXPECT_TRUE(grey.red == grey.green && grey.green == grey.blue) << int{colour};
    levels.push_back(grey.red);
  }
  EXPECT_EQ(levels[0], 0);
  EXPECT_EQ(levels[1], 28);  // white at its dimmest still below half
  EXPECT_GT(levels[2], levels[3]);
  EXPECT_GT(levels[3], levels[0]);
}

}  // namespace
}  // namespace kov::tests
