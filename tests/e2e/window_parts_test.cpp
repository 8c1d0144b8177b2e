// The window's parts that need no display: where the picture goes and how it is scaled, the
// title, and how screenshots are written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <vector>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/PngFile.h"
#include "host/sdl/NoticeImage.h"
#include "host/sdl/PictureScaler.h"
#include "host/sdl/PortalFileChooser.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/StartingFolder.h"
#include "host/sdl/WindowSettings.h"
#include "host/sdl/WindowTitle.h"
#include "host/sdl/X11Hints.h"
#include "tests/support/ScratchDirectory.h"

namespace kov {
namespace {

// Sharp scaling takes the largest 4:3 rectangle that fits, rounds down and centres it: in 1000 by
// 700 the width is 700 * 4 / 3 = 933, and the left margin (1000 - 933) / 2 = 33. Whole scaling
// multiplies the 640 by 480 source by an integer instead: 1366 by 768 has room for factor 1 only,
// so the margins are 363 and 144.
TEST(PictureRect, FourByThreeCentredSharpOrByWholeFactors) {
  struct Case {
    int width, height;
    Scaling scaling;
    PixelRect expected;
  };
  // The graphics screen's rectangle; sharp scaling gives the text screen the same one.
  const Case cases[] = {
      {1280, 960, Scaling::kSharp, {0, 0, 1280, 960}},
      {1920, 1080, Scaling::kSharp, {240, 0, 1440, 1080}},  // full screen: the whole height
      {1366, 768, Scaling::kSharp, {171, 0, 1024, 768}},
      {1000, 700, Scaling::kSharp, {33, 0, 933, 700}},
      {1000, 1000, Scaling::kSharp, {0, 125, 1000, 750}},  // taller than 4:3: bands above and below
      {640, 480, Scaling::kSharp, {0, 0, 640, 480}},
      {1920, 1080, Scaling::kWhole, {320, 60, 1280, 960}},  // factor 2, black on all sides
      {1366, 768, Scaling::kWhole, {363, 144, 640, 480}},
      {2560, 1440, Scaling::kWhole, {320, 0, 1920, 1440}},
      {600, 450, Scaling::kWhole, {0, 0, 600, 450}},  // not even factor 1 fits: sharp
      {0, 0, Scaling::kSharp, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureRect(c.width, c.height, c.scaling, 640, 480), c.expected)
        << c.width << "x" << c.height << (c.scaling == Scaling::kWhole ? " whole" : " sharp");
    // Sharp scaling ignores the source's proportions, so a 720 by 400 screen must land on the same
    // rectangle. Whole scaling is left out because its rectangle is a multiple of the source's
    // size and differs between the two screens.
    if (c.scaling == Scaling::kSharp) {
      EXPECT_EQ(PictureRect(c.width, c.height, c.scaling, 720, 400), c.expected) << c.width << "x" << c.height;
    }
  }
}

// The two factors are chosen separately, because 720 by 400 has no square pixels on a 4:3 picture.
// In 2560 by 1440, factors 2 and 3 give 1440 by 1200, a ratio of 1.2, which beats the 1.8 of equal
// factors. Where several pairs have the same shape the largest wins, as 4 and 4 for 640 by 480 in
// 3840 by 2160. Both factors are 0 when the source does not fit even once.
TEST(ChooseWholeFactors, PerScreenTheClosestToFourByThreeThenTheLargest) {
  struct Case {
    int sourceWidth, sourceHeight, outputWidth, outputHeight;
    WholeFactors expected;
  };
  // 720 by 400 in 1920 by 1080 pins down what "closest" means. Factors 2 and 2 give 1.8, factors 1
  // and 2 give 0.9. By plain difference from 1.333 the second would win (0.433 against 0.467); by
  // proportion the first does (1.35 times off against 1.48), and that is the expected answer.
  const Case cases[] = {
      {640, 480, 1920, 1080, {2, 2}}, {640, 480, 3840, 2160, {4, 4}}, {640, 480, 720, 540, {1, 1}},
      {720, 400, 720, 540, {1, 1}},   {720, 400, 1024, 768, {1, 1}},  {720, 400, 1920, 1080, {2, 2}},
      {720, 400, 2560, 1440, {2, 3}}, {720, 400, 3840, 2160, {3, 4}},  // 2160 by 1600: exactly 4:3
      {720, 400, 2200, 1650, {3, 4}}, {720, 400, 700, 540, {0, 0}},   {640, 480, 639, 2000, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseWholeFactors(c.sourceWidth, c.sourceHeight, c.outputWidth, c.outputHeight), c.expected)
        << c.sourceWidth << "x" << c.sourceHeight << " in " << c.outputWidth << "x" << c.outputHeight;
  }
  EXPECT_EQ(PictureRect(1920, 1080, Scaling::kWhole, 720, 400), (PixelRect{240, 140, 1440, 800}));
  EXPECT_EQ(PictureRect(3840, 2160, Scaling::kWhole, 720, 400), (PixelRect{840, 280, 2160, 1600}));
}

// The size is the 4:3 fit rounded down, so 1040 usable lines give 1040 * 4 / 3 = 1386 columns. The
// minimum wins over the usable area: 720 by 500 would fit only 666 by 500, so the window becomes
// 720 by 540 although that is taller than the space.
TEST(InitialWindowSize, TheLargestFourByThreeThatFitsNeverBelowTheMinimum) {
  struct Case {
    int usableWidth, usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {1920, 1040, {1386, 1040}}, {1366, 738, {984, 738}},    {1280, 1024, {1280, 960}}, {800, 600, {800, 600}},
      {600, 400, {720, 540}},     {3840, 2160, {2880, 2160}}, {720, 500, {720, 540}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialWindowSize(c.usableWidth, c.usableHeight), c.expected) << c.usableWidth << "x" << c.usableHeight;
  }
  EXPECT_EQ(kMinimumWindowSize, (WindowSize{720, 540}));
}

// An image of colour index 0 throughout, in the standard palette. The scaler tests rely on index 0
// coming out black and index 15 white.
IndexedImage Blank(int width, int height) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  // The cast comes before the multiplication, so the product is computed as std::size_t rather
  // than int.
  image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  image.palette = StandardPalette();
  return image;
}

TEST(ChangedArea, TheBoundsOfWhatDiffersOrEverythingForANewSizeOrPalette) {
  IndexedImage before = Blank(720, 400);
  IndexedImage after = before;
  EXPECT_TRUE(ChangedArea(before, after).Empty());
  after.pixels[5 * 720 + 10] = 7;
  after.pixels[20 * 720 + 3] = 7;
  // The changed pixels are at (10, 5) and (3, 20). Columns 3 to 10 make a width of 8 and rows 5 to
  // 20 a height of 16, since both ends count.
  EXPECT_EQ(ChangedArea(before, after), (PixelRect{3, 5, 8, 16}));
  after = before;
  // No pixel uses index 1 here, yet the whole image counts as changed: a palette difference is not
  // traced to the pixels that use it.
  after.palette[1] = Rgb6{1, 2, 3};
  EXPECT_EQ(ChangedArea(before, after), (PixelRect{0, 0, 720, 400}));
  // With a new size the result covers the second image, the one about to be shown, not the first.
  EXPECT_EQ(ChangedArea(Blank(640, 480), before), (PixelRect{0, 0, 720, 400}));
}

TEST(ChangedParts, EachStripesChangesInRunsOfColumns) {
  IndexedImage before = Blank(720, 400);
  IndexedImage after = before;
  EXPECT_TRUE(ChangedParts(before, after).empty());
  const auto set = [&](int x, int y) { after.pixels[static_cast<std::size_t>(y) * 720 + x] = 7; };
  // The bar (rows 0 to 15): two runs 20 columns apart are one part, one 40 further on another.
  set(100, 2);
  set(120, 5);
  set(160, 3);
  // Rows 200 to 210 straddle two stripes (192 to 207, 208 to 223): a part in each.
  set(50, 200);
  set(60, 210);
  // The help line's last pixel.
  set(719, 399);
  EXPECT_EQ(
      ChangedParts(before, after),
      (std::vector<PixelRect>{{100, 2, 21, 4}, {160, 2, 1, 4}, {50, 200, 1, 1}, {60, 210, 1, 1}, {719, 399, 1, 1}}));
  EXPECT_EQ(ChangedParts(before, after, 400, 100).size(), 2u) << "one stripe, runs within 100 columns one part";
  after.palette[1] = Rgb6{1, 2, 3};
  EXPECT_EQ(ChangedParts(before, after), (std::vector<PixelRect>{{0, 0, 720, 400}}));
}

// One row through the scaler: the output's red channel, 0 to 255, for a row whose only white
// pixel is `white` (black elsewhere).
std::vector<int> ScaledRow(int source, int target, int white) {
  IndexedImage image = Blank(source, 1);
  // A negative `white` leaves the row black.
  if (white >= 0) image.pixels[static_cast<std::size_t>(white)] = 15;
  PictureScaler scaler;
  // Configure fixes the source and target sizes that the Scale call below works with. One row in
  // and one row out leaves only the horizontal scaling to observe.
  scaler.Configure(source, 1, target, 1);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(target));
  scaler.Scale(image, PixelRect{0, 0, target, 1}, out.data(), target);
  std::vector<int> red;
  // Red stands for the whole pixel, since the row holds nothing but black and white and their
  // blends. It sits in bits 16 to 23.
  for (std::uint32_t pixel : out) red.push_back(static_cast<int>((pixel >> 16) & 0xFF));
  return red;
}

TEST(PictureScaler, WholeFactorsAreNearestNeighbour) {
  // The first and last columns check the row's ends, where a neighbour is missing. Column 319 must
  // light outputs 638 and 639 at full strength and no others.
  for (int white : {0, 1, 319, 639}) {
    const std::vector<int> row = ScaledRow(640, 1280, white);
    for (int x = 0; x < 1280; ++x) ASSERT_EQ(row[x], x / 2 == white ? 255 : 0) << white << " at " << x;
  }
}

TEST(PictureScaler, EveryColumnGetsItsShareNeitherDroppedNorDoubled) {
  struct Case {
    int source, target;
  };
  // The text screen into the usual picture widths, the graphics screen into odd ones, and the
  // shrink below the source's size at the minimum window.
  const Case cases[] = {{720, 1280}, {720, 1440}, {720, 1024}, {720, 933}, {640, 1024},
                        {640, 933},  {400, 960},  {400, 1080}, {480, 768}, {720, 640}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " to " << c.target);
    // How many output pixels one source column is worth: 1280 / 720 is about 1.78, and 640 / 720
    // about 0.89 when shrinking.
    const double share = static_cast<double>(c.target) / c.source;
    for (int white = 0; white < c.source; ++white) {
      const std::vector<int> row = ScaledRow(c.source, c.target, white);
      double total = 0;
      int strongest = 0;
      for (int value : row) {
        total += value / 255.0;
        strongest = std::max(strongest, value);
      }
      // The light of one column, added up over the row, may be off by up to one output pixel. The
      // upper bound catches doubling, but when shrinking a share of 0.89 would let a total of 0
      // pass, so the strongest pixel is checked as well.
      ASSERT_NEAR(total, share, 1.0) << "column " << white;
      ASSERT_GE(strongest, 102) << "column " << white;  // at least 40% somewhere: never dropped
    }
  }
}

TEST(PictureScaler, EdgesStaySharpWhenEnlarging) {
  // Black then white from the middle: at most one output pixel between the two.
  for (int target : {1024, 1280, 1440, 933, 2160}) {
    IndexedImage image = Blank(720, 1);
    for (int x = 360; x < 720; ++x) image.pixels[static_cast<std::size_t>(x)] = 15;
    PictureScaler scaler;
    scaler.Configure(720, 1, target, 1);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(target));
    scaler.Scale(image, PixelRect{0, 0, target, 1}, out.data(), target);
    int between = 0;
    // Exact comparison with 0 and 0xFFFFFF also requires the top byte of an output pixel to be 0.
    for (std::uint32_t pixel : out) between += pixel != 0 && pixel != 0xFFFFFF ? 1 : 0;
    EXPECT_LE(between, 1) << target;
  }
}

TEST(PictureScaler, AnAreaUpdateGivesWhatAWholeScaleGives) {
  IndexedImage before = Blank(720, 400);
  IndexedImage after = before;
  // The changed block is 9 by 16 source pixels. Neither scale factor is whole (1024 / 720 and 768
  // / 400), so its edges fall inside output pixels that also show its neighbours.
  for (int y = 300; y < 316; ++y) {
    for (int x = 369; x < 378; ++x) after.pixels[static_cast<std::size_t>(y) * 720 + x] = 14;  // one cell
  }
  PictureScaler scaler;
  scaler.Configure(720, 400, 1024, 768);
  std::vector<std::uint32_t> whole(1024 * 768), updated(1024 * 768);
  scaler.Scale(after, PixelRect{0, 0, 1024, 768}, whole.data(), 1024);
  scaler.Scale(before, PixelRect{0, 0, 1024, 768}, updated.data(), 1024);
  // AffectedArea turns the changed source pixels into the output pixels that depend on them. If it
  // left out a blended pixel at the block's edge, the old colour would remain there and the final
  // comparison would fail.
  const PixelRect area = scaler.AffectedArea(ChangedArea(before, after));
  ASSERT_FALSE(area.Empty());
  // The limit is 7864 pixels. The block itself scales to about 13 by 31, some 400 pixels, which
  // leaves room for blended edges but not for whole rows of the screen.
  EXPECT_LT(area.width * area.height, 1024 * 768 / 100);  // a cell's worth, not the screen
  // Scale writes the area's top left pixel at the pointer it is given, so the caller moves the
  // pointer to the area's place. The last argument stays the full row length of 1024, not the
  // area's width.
  scaler.Scale(after, area, updated.data() + area.y * 1024 + area.x, 1024);
  EXPECT_EQ(updated, whole);
}

// What the window does on every key: the picture of before, each changed part of after scaled
// over it, must be the picture of after, at blending sizes and at whole factors alike.
TEST(PictureScaler, ThePartsOfAChangeGiveWhatAWholeScaleGives) {
  IndexedImage before = Blank(640, 480);
  IndexedImage after = before;
  // A trace moved: scattered pixels in every stripe, on either side of stripe and gap edges.
  for (int x = 0; x < 640; x += 3) {
    const int y = (x * 37) % 480;
    after.pixels[static_cast<std::size_t>(y) * 640 + x] = 14;
    before.pixels[static_cast<std::size_t>((y + 15) % 480) * 640 + x] = 14;
  }
  const WindowSize outputs[] = {{1280, 960}, {2880, 2160}, {1024, 768}, {933, 700}};
  for (const WindowSize& output : outputs) {
    SCOPED_TRACE(::testing::Message() << output.width << "x" << output.height);
    PictureScaler scaler;
    scaler.Configure(640, 480, output.width, output.height);
    const auto size = static_cast<std::size_t>(output.width) * output.height;
    std::vector<std::uint32_t> whole(size), updated(size);
    scaler.Scale(after, PixelRect{0, 0, output.width, output.height}, whole.data(), output.width);
    scaler.Scale(before, PixelRect{0, 0, output.width, output.height}, updated.data(), output.width);
    const std::vector<PixelRect> parts = ChangedParts(before, after);
    ASSERT_GT(parts.size(), 1u);
    long scaled = 0;
    for (const PixelRect& part : parts) {
      const PixelRect area = scaler.AffectedArea(part);
      scaler.Scale(after, area, updated.data() + static_cast<std::size_t>(area.y) * output.width + area.x,
                   output.width);
      scaled += static_cast<long>(area.width) * area.height;
    }
    EXPECT_EQ(updated, whole);
    EXPECT_LT(scaled, static_cast<long>(size)) << "the parts are less than the picture";
  }
}

// Whole-number scaling of either screen: every output pixel is exactly its source pixel's
// palette colour, as a block of the chosen factors, and no blend of two appears anywhere.
TEST(PictureScaler, WholeNumberScalingShowsOnlyThePalettesColoursInExactBlocks) {
  const WindowSize screens[] = {{720, 400}, {640, 480}};
  const WindowSize outputs[] = {{720, 540}, {1024, 768}, {1366, 768}, {1920, 1080}, {2560, 1440}};
  for (const WindowSize& screen : screens) {
    IndexedImage image = Blank(screen.width, screen.height);
    // Neighbours always differ, so a blend anywhere would show as a colour of its own.
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        // Modulo 16, a step right changes the index by 7 and a step down by 3, so adjacent pixels
        // cannot be equal.
        image.pixels[static_cast<std::size_t>(y) * screen.width + x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
      }
    }
    for (const WindowSize& output : outputs) {
      SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height << " in " << output.width << "x"
                                        << output.height);
      const PixelRect rect = PictureRect(output.width, output.height, Scaling::kWhole, screen.width, screen.height);
      // Remainders of 0 make the divisions below exact. They also show that whole scaling has not
      // fallen back to the sharp rectangle, which need not be a multiple of the source.
      ASSERT_EQ(rect.width % screen.width, 0);
      ASSERT_EQ(rect.height % screen.height, 0);
      // The two factors can differ: the 720 by 400 screen in 2560 by 1440 is 2 across and 3 down.
      const int across = rect.width / screen.width, down = rect.height / screen.height;
      PictureScaler scaler;
      scaler.Configure(screen.width, screen.height, rect.width, rect.height);
      std::vector<std::uint32_t> out(static_cast<std::size_t>(rect.width) * rect.height);
      scaler.Scale(image, PixelRect{0, 0, rect.width, rect.height}, out.data(), rect.width);
      // Wrong pixels are counted and checked once per output size, so a failure gives one message
      // rather than up to millions.
      int wrong = 0;
      for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
          // Dividing the output position by the factors gives the source pixel whose block it lies
          // in: with 2 across and 3 down, output (5, 7) belongs to source (2, 2).
          const int index = image.pixels[static_cast<std::size_t>(y / down) * screen.width + x / across];
          const Rgb6& c = image.palette[static_cast<std::size_t>(index)];
          const std::uint32_t expected =
              (std::uint32_t{To8Bit(c.red)} << 16) | (std::uint32_t{To8Bit(c.green)} << 8) | To8Bit(c.blue);
          if (out[static_cast<std::size_t>(y) * rect.width + x] != expected) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST(WindowSettings, WrittenAndReadBackAndAnythingElseRefused) {
  const WindowSettings kept{{1280, 960}, true, Scaling::kWhole, WindowSize{1920, 1040}};
  const ParsedWindowSettings back = ParseWindowSettings(WindowSettingsText(kept));
  ASSERT_TRUE(back.settings) << back.problem;
  EXPECT_EQ(*back.settings, kept);
  const ParsedWindowSettings plain = ParseWindowSettings("width=800\nheight=600\n");
  ASSERT_TRUE(plain.settings);
  EXPECT_EQ(*plain.settings, (WindowSettings{{800, 600}, false, Scaling::kSharp, std::nullopt}));

  const char* refused[] = {
      "",
      "width=800\n",
      "width=800\nheight=600\nwidth=900\n",
      "width=800\nheight=0\n",
      "width=-800\nheight=600\n",
      "width=800x\nheight=600\n",
      "width=99999999999999\nheight=600\n",
      "width=800\nheight=600\nfull-screen=maybe\n",
      "width=800\nheight=600\nscaling=smooth\n",
      "width=800\nheight=600\ncolour=red\n",
      "width=800\nheight=600\njust words\n",
      "width=800\nheight=600\nscreen-width=1920\n",
      "width=800\nheight=600\nscreen-width=1920\nscreen-height=0\n",
      "width=800\r\nheight=600\r\n",
      "\x89PNG\r\n\x1a\n",
  };
  for (const char* text : refused) {
    const ParsedWindowSettings parsed = ParseWindowSettings(text);
    EXPECT_FALSE(parsed.settings) << text;
    EXPECT_FALSE(parsed.problem.empty()) << text;
  }
}

// The size a kept window opens at on the screen it finds.
TEST(WindowSettings, AKeptSizeFitsTheScreenItOpensOn) {
  const WindowSize laptop{1366, 740}, desktop{1920, 1080};
  const struct {
    const char* what;
    WindowSize size;
    std::optional<WindowSize> keptOn;
    WindowSize usable;
    WindowSize opens;
  } cases[] = {
      {"set on this screen", {1000, 750}, desktop, desktop, {1000, 750}},
      {"from a file that names no screen", {1000, 750}, std::nullopt, desktop, {1000, 750}},
      {"from a smaller screen: a first start's size", {960, 720}, laptop, desktop, {1440, 1080}},
      {"from a larger screen, too large: shrunk whole", {1440, 1080}, desktop, laptop, {986, 740}},
      {"from a larger screen, fitting: kept", {800, 600}, desktop, laptop, {800, 600}},
      {"too large, no screen named: shrunk whole", {4000, 3000}, std::nullopt, desktop, {1440, 1080}},
      {"shrunk below the minimum: the minimum", {2000, 1500}, std::nullopt, {640, 480}, {720, 540}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeptWindowSize(WindowSettings{c.size, false, Scaling::kSharp, c.keptOn}, c.usable), c.opens);
  }
}

TEST(WindowSettings, KeptWholeAndAFileThatCannotBeUsedPassedOver) {
  tests::ScratchDirectory scratch;
  const std::filesystem::path file = std::filesystem::path(scratch.path()) / "kovgraph" / "window";
  EXPECT_FALSE(LoadWindowSettings(file));  // the first run: nothing kept, nothing said
  const WindowSettings kept{{1000, 750}, false, Scaling::kWhole, std::nullopt};
  SaveWindowSettings(file, kept);  // makes the folder
  ASSERT_TRUE(LoadWindowSettings(file));
  EXPECT_EQ(*LoadWindowSettings(file), kept);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
      << "a temporary file was left";
  std::ofstream(file) << "width=12\n";
  EXPECT_FALSE(LoadWindowSettings(file));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // not a file at all
  EXPECT_FALSE(LoadWindowSettings(file));
  SaveWindowSettings(file, kept);  // cannot replace a folder: said on standard error, nothing thrown
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

// A settings file kept in a dotfiles folder and linked into place stays a link: its target, at
// the end of however many links, is what is written, whole, and nothing is left beside it.
TEST(WindowSettings, ALinkedFileIsWrittenThroughItsLinks) {
  namespace fs = std::filesystem;
  tests::ScratchDirectory scratch;
  const fs::path root = scratch.path();
  fs::create_directories(root / "dotfiles");
  fs::create_directories(root / "config/kovgraph");
  fs::create_directories(root / "links");
  std::ofstream(root / "dotfiles/window") << "width=800\nheight=600\n";
  struct Case {
    const char* what;
    fs::path settings, target;
  };
  fs::create_symlink("../../dotfiles/window", root / "config/kovgraph/window");  // relative
  fs::create_symlink(root / "config/kovgraph/window", root / "links/window");    // a link to the link
  fs::create_symlink(root / "dotfiles/later", root / "links/dangling");          // a target not made yet
  const Case cases[] = {
      {"a relative link", root / "config/kovgraph/window", root / "dotfiles/window"},
      {"two links", root / "links/window", root / "dotfiles/window"},
      {"a link to no file yet", root / "links/dangling", root / "dotfiles/later"},
  };
  int width = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowSettings kept{{width, 750}, false, Scaling::kWhole, std::nullopt};
    SaveWindowSettings(c.settings, kept);
    EXPECT_TRUE(fs::is_symlink(c.settings));
    ASSERT_TRUE(LoadWindowSettings(c.target));
    EXPECT_EQ(*LoadWindowSettings(c.target), kept);
    EXPECT_TRUE(LoadWindowSettings(c.settings));
    width += 10;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "dotfiles"), {}), 2) << "a temporary file was left";
}

TEST(StartupRemoveMessage, TheIdQuotedAsTheProtocolQuotes) {
  EXPECT_EQ(StartupRemoveMessage("openbox-123-host_TIME42"), "remove: ID=\"openbox-123-host_TIME42\"");
  // Quotes and backslashes inside the value each get a backslash in front. The outer quotes are
  // not escaped.
  EXPECT_EQ(StartupRemoveMessage("a \"b\" \\c"), "remove: ID=\"a \\\"b\\\" \\\\c\"");
}

TEST(NoticeImage, TheTextInTheFontOnItsBarCutToFit) {
  const IndexedImage notice = NoticeImage("Saved", 80);
  // Each character is 8 pixels wide and 16 high, plus 8 in each direction for the margin: "Saved"
  // gives 48 by 24.
  ASSERT_EQ(notice.width, 5 * 8 + 8);
  ASSERT_EQ(notice.height, 16 + 8);
  int text = 0, bar = 0;
  for (std::uint8_t pixel : notice.pixels) {
    if (pixel == kNoticeText) ++text;
    if (pixel == kNoticeBackground) ++bar;
  }
  EXPECT_GT(text, 40);                                  // five glyphs' worth of dots
  EXPECT_EQ(text + bar, notice.width * notice.height);  // nothing but the two colours
  EXPECT_EQ(notice.pixels[0], kNoticeBackground);       // the margin

  // The second argument is a limit in characters, not pixels. 200 characters are cut to 40 with
  // the dots included, so the image is 328 pixels wide.
  EXPECT_EQ(NoticeImage(std::string(200, 'x'), 40).width, 40 * 8 + 8);  // cut, ending in "..."
  // "café € " and a stray byte: 8 characters, the euro and the byte each shown as '?'.
  EXPECT_EQ(NoticeImage("caf\xC3\xA9 \xE2\x82\xAC \xFF", 80).width, 8 * 8 + 8);
  EXPECT_EQ(NoticeImage("", 80).width, 0);
}

TEST(WindowTitle, TheFileTheFolderAndTheProgram) {
  struct Case {
    const char* folder;
    const char* home;
    const char* expected;
  };
  // The home folder is matched by whole path components, so /home/anna is not inside /home/ann,
  // and a slash at its end makes no difference. A home of "/" shortens nothing.
  const Case cases[] = {
      {"/home/ann/recordings", "/home/ann", "~/recordings"},
      {"/home/ann", "/home/ann/", "~"},
      {"/home/anna/recordings", "/home/ann", "/home/anna/recordings"},  // not inside the home folder
      {"/srv/data", "", "/srv/data"},
      {"/srv/data", "/", "/srv/data"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderForTitle(c.folder, c.home), c.expected) << c.folder;
  EXPECT_EQ(WindowTitle("~/recordings", "FAST2V.KOV"), "FAST2V.KOV - ~/recordings - kovgraph");
  EXPECT_EQ(WindowTitle("~/recordings", ""), "~/recordings - kovgraph");
  // The second name is added only when it is there and differs from the first.
  EXPECT_EQ(RecordingForTitle("CAPACI~1.KOV", "Capacitor-charge-2026.kov"), "CAPACI~1.KOV - Capacitor-charge-2026.kov");
  EXPECT_EQ(RecordingForTitle("FAST2V.KOV", "FAST2V.KOV"), "FAST2V.KOV");
  EXPECT_EQ(RecordingForTitle("FAST2V.KOV", ""), "FAST2V.KOV");
}

TEST(WindowTitle, BytesThatAreNoTextShowAsReplacementCharacters) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string kR = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes, expected;
  };
  // Malformed UTF-8 gives one replacement per byte, so the three bytes of a surrogate become
  // three. A well-formed control character gives one for the whole character: C2 85 is two bytes
  // but a single replacement.
  const Case cases[] = {
      {"/home/ann/Messdaten M\xC3\xA4rz \xE2\x82\xAC \xF0\x9F\x93\x88",
       "/home/ann/Messdaten M\xC3\xA4rz \xE2\x82\xAC \xF0\x9F\x93\x88"},
      {"/srv/M\xE4rz", "/srv/M" + kR + "rz"},                     // Latin-1, not UTF-8
      {"/srv/a\nb\tc\x7F", "/srv/a" + kR + "b" + kR + "c" + kR},  // control characters
      {"/srv/\xC2\x85", "/srv/" + kR},                            // a C1 control character
      {"/srv/\xC0\xAF", "/srv/" + kR + kR},                       // an overlong slash
      {"/srv/\xED\xA0\x80", "/srv/" + kR + kR + kR},              // a surrogate
      {"/srv/\xF4\x90\x80\x80", "/srv/" + kR + kR + kR + kR},     // past U+10FFFF
      {"/srv/\xE2\x82", "/srv/" + kR + kR},                       // cut short at the end
      {"/srv/\xFF\xFE", "/srv/" + kR + kR},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleText(c.bytes), c.expected) << c.bytes;
}

// Members are initialised in the order they are declared, and dir_ reads scratch_.path(), so
// scratch_ has to stay first.
class ScreenshotTest : public ::testing::Test {
 protected:
  tests::ScratchDirectory scratch_;
  std::filesystem::path dir_ = scratch_.path();
};

TEST_F(ScreenshotTest, NamedByTheTimeWrittenWholeAndNeverOverAnother) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t when = 1798045445;  // 2026-12-23 17:04:05 UTC
  EXPECT_EQ(ScreenshotName(when), "kovgraph-20261223-170405.png");
  EXPECT_EQ(ScreenshotName(when, 3), "kovgraph-20261223-170405-3.png");

  IndexedImage image = Blank(720, 400);
  image.pixels[123] = 14;
  const std::filesystem::path folder = dir_ / "Pictures" / "new";  // made on the way
  const std::filesystem::path first = WriteScreenshot(image, folder, when);
  EXPECT_EQ(first, folder / "kovgraph-20261223-170405.png");
  const IndexedImage back = ReadPng(first.string());
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(WriteScreenshot(image, folder, when), folder / "kovgraph-20261223-170405-2.png");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);

  if (geteuid() != 0) {  // root writes anywhere
    chmod(folder.c_str(), 0500);
    EXPECT_THROW(WriteScreenshot(image, folder, when + 1), std::runtime_error);
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
  }
  // A folder that cannot be made: a file is in its way.
  std::ofstream(dir_ / "file") << "x";
  EXPECT_THROW(WriteScreenshot(image, dir_ / "file" / "sub", when), std::runtime_error);
}

// Forty windows saving in the same second: each screenshot gets a name of its own and none
// replaces another, whichever takes its name first.
TEST_F(ScreenshotTest, ManySavedAtOnceEachKeepTheirOwnFile) {
  constexpr int kWriters = 40;
  const std::time_t when = 1798045445;
  const std::filesystem::path folder = dir_ / "Pictures";
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      char go = 0;
      (void)!read(start[0], &go, 1);  // every writer starts as the pipe closes
      IndexedImage image = Blank(720, 400);
      image.pixels[static_cast<std::size_t>(writer)] = 15;  // which writer made the file
      try {
        WriteScreenshot(image, folder, when);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  close(start[0]);
  close(start[1]);
  for (const pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<int> writersKept;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const IndexedImage back = ReadPng(entry.path().string());
    const auto lit = std::find(back.pixels.begin(), back.pixels.begin() + kWriters, 15);
    writersKept.insert(static_cast<int>(lit - back.pixels.begin()));
  }
  EXPECT_EQ(writersKept.size(), static_cast<std::size_t>(kWriters));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            kWriters);
}

// What the file chooser answers with, as a path of this computer.
TEST(PortalFileChooser, OnlyALocalFileUriIsAPath) {
  const struct {
    const char* uri;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/ann/Run%201.kov", "/home/ann/Run 1.kov"},
      {"file://localhost/tmp/A.KOV", "/tmp/A.KOV"},
      {"file:///tmp/%E2%82%AC.kov", "/tmp/\xE2\x82\xAC.kov"},
      {"file://otherhost/tmp/A.KOV", std::nullopt},
      {"https://example.org/A.KOV", std::nullopt},
      {"file:///tmp/bad%4", std::nullopt},
      {"file:///tmp/bad%zz", std::nullopt},
      {"file:///tmp/nul%00.kov", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalPathOfUri(c.uri), c.path) << c.uri;
}

// Started with nothing to show, the window opens where there is something to open.
TEST(StartingFolder, TheFolderLastOpenedElseTheExamples) {
  tests::ScratchDirectory scratch;
  for (const char* folder : {"last", "empty", "examples", "also-examples"}) {
    std::filesystem::create_directory(scratch.PathOf(folder));
  }
  scratch.Write("last/Run.kov", "");
  scratch.Write("empty/notes.txt", "");
  const std::string last = scratch.PathOf("last"), empty = scratch.PathOf("empty"),
                    examples = scratch.PathOf("examples"), missing = scratch.PathOf("missing");
  const struct {
    const char* what;
    std::optional<std::string> lastFolder;
    std::vector<std::string> examples;
    std::optional<std::string> opens;
  } cases[] = {
      {"the folder last opened", last, {examples}, last},
      {"none kept: the examples", std::nullopt, {examples}, examples},
      {"one without recordings any more: the examples", empty, {examples}, examples},
      {"the first examples folder there is",
       std::nullopt,
       {missing, examples, scratch.PathOf("also-examples")},
       examples},
      {"neither: where it was started", std::nullopt, {missing}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StartingFolder(c.lastFolder, c.examples), c.opens);
  }
  EXPECT_TRUE(HoldsRecordings(last));
  EXPECT_FALSE(HoldsRecordings(empty));
  EXPECT_FALSE(HoldsRecordings(missing));
  // Where the folder's names cannot be listed, the system says why; a folder that can be entered
  // but not read can be made so only for a user the permissions bind.
  EXPECT_EQ(FolderListingProblem(last), std::nullopt);
  EXPECT_EQ(FolderListingProblem(missing), std::optional<std::string>("No such file or directory"));
  EXPECT_EQ(FolderListingProblem(scratch.PathOf("empty/notes.txt")), std::optional<std::string>("Not a directory"));
  if (::geteuid() != 0) {
    std::filesystem::permissions(last, std::filesystem::perms::owner_exec);
    EXPECT_EQ(FolderListingProblem(last), std::optional<std::string>("Permission denied"));
    std::filesystem::permissions(last, std::filesystem::perms::owner_all);
  }
  // Beside the program first, then where the package puts them.
  const std::vector<std::string> folders = ExamplesFolders();
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(folders.back(), KOVGRAPH_INSTALLED_EXAMPLES);
}

}  // namespace
}  // namespace kov
