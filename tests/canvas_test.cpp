/*
 * Drives a Canvas of 640 by 480 colour numbers through its drawing calls and reads the result back
 * pixel by pixel. Each test paints a shape in a colour of its own, then compares the set or the
 * count of pixels holding that colour with one worked out separately. State set on the canvas
 * carries over from call to call: the viewport clips later lines and rectangles, so the order of
 * SetViewport, fills and Reset within a test matters. Clipped lines are checked against a plain
 * stepping routine that visits the whole line.
 */
#include "screen/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "screen/RuntimeError.h"
#include "tests/support/RaisedErrorCode.h"

namespace kov {
namespace {

using tests::RaisedErrorCode;

using Point = std::pair<int, int>;

// GoogleTest builds a new fixture for each test, so none sees the viewport, palette or pixels
// another left behind.
class CanvasTest : public ::testing::Test {
 protected:
  // Comparing whole sets catches stray pixels as well as missing ones, whatever order they were
  // drawn in.
  std::set<Point> PixelsOf(int colour) const {
    std::set<Point> points;
    for (int y = 0; y < Canvas::kHeight; ++y) {
      for (int x = 0; x < Canvas::kWidth; ++x) {
        if (canvas().Pixel(x, y) == colour) points.insert({x, y});
      }
    }
    return points;
  }
  // Adds one for each match in the raw pixel array without building a set, which suits colours
  // that cover much of the screen.
  std::size_t CountOf(int colour) const {
    std::size_t count = 0;
    for (int i = 0; i < Canvas::kWidth * Canvas::kHeight; ++i) count += canvas().Pixels()[i] == colour;
    return count;
  }
  // Const helpers can still hand out a canvas that may be changed, because a const unique_ptr does
  // not make what it points to const.
  Canvas& canvas() const { return *canvas_; }

  std::unique_ptr<Canvas> canvas_ = std::make_unique<Canvas>();
};

TEST_F(CanvasTest, StartsBlackWithStandardPaletteAndWholeScreenViewport) {
  EXPECT_EQ(CountOf(0), 640u * 480u);
  EXPECT_EQ(canvas().CurrentPalette(), StandardPalette());
  Canvas::Rect v = canvas().Viewport();
  // Both corners are inclusive, hence 639 and 479 rather than the width and height.
  EXPECT_EQ(std::vector<int>({v.x1, v.y1, v.x2, v.y2}), std::vector<int>({0, 0, 639, 479}));
  EXPECT_FALSE(canvas().HasViewport());
}

TEST_F(CanvasTest, PlotAreaViewportClipsLineAndFramesOutsideIt) {
  canvas().FillRectangle(0, 0, 639, 479, 3);
  canvas().SetViewport(72, 24, 570, 424, 0, 15);
  // The line ends two columns past the viewport's right edge at 570, so a clip one pixel too late
  // would overwrite the border at 571.
  canvas().DrawLine(72, 100, 572, 100, 14);

  EXPECT_EQ(canvas().Pixel(72, 100), 14);
  EXPECT_EQ(canvas().Pixel(570, 100), 14);
  EXPECT_EQ(canvas().Pixel(571, 100), 15);  // the border, not the line
  EXPECT_EQ(canvas().Pixel(572, 100), 3);

  // The fill covers the viewport exactly; the frame lies one pixel outside it.
  EXPECT_EQ(canvas().Pixel(72, 24), 0);
  EXPECT_EQ(canvas().Pixel(570, 424), 0);
  for (int x = 71; x <= 571; ++x) {
    ASSERT_EQ(canvas().Pixel(x, 23), 15) << x;
    ASSERT_EQ(canvas().Pixel(x, 425), 15) << x;
  }
  for (int y = 23; y <= 425; ++y) {
    ASSERT_EQ(canvas().Pixel(71, y), 15) << y;
    ASSERT_EQ(canvas().Pixel(571, y), 15) << y;
  }
  // The frame runs over columns 71 to 571 and rows 23 to 425. Its top and bottom hold 501 pixels
  // each, and its sides 401 each once the shared corners are left out.
  EXPECT_EQ(CountOf(15), 2u * 501 + 2u * 401);
  EXPECT_EQ(canvas().Pixel(70, 22), 3);
  EXPECT_EQ(canvas().Pixel(572, 426), 3);
  EXPECT_TRUE(canvas().HasViewport());
}

TEST_F(CanvasTest, BorderIsNotClippedButSkipsPixelsOffTheScreen) {
  // The frame would lie on column -1, row -1, column 101 and row 51; the first two are off the
  // screen.
  canvas().SetViewport(0, 0, 100, 50, -1, 12);
  // Only the right and bottom sides are on the screen.
  std::set<Point> expected;
  for (int y = 0; y <= 51; ++y) expected.insert({101, y});
  for (int x = 0; x <= 101; ++x) expected.insert({x, 51});
  EXPECT_EQ(PixelsOf(12), expected);

  // With the whole screen as viewport, all four sides of the frame fall outside it.
  canvas().SetViewport(0, 0, 639, 479, -1, 9);
  EXPECT_TRUE(PixelsOf(9).empty());
}

TEST_F(CanvasTest, ViewportCornersMayComeInEitherOrder) {
  canvas().SetViewport(570, 424, 72, 24, 4, -1);
  Canvas::Rect v = canvas().Viewport();
  EXPECT_EQ(std::vector<int>({v.x1, v.y1, v.x2, v.y2}), std::vector<int>({72, 24, 570, 424}));
  // Columns 72 to 570 are 499 and rows 24 to 424 are 401, both ends counted.
  EXPECT_EQ(CountOf(4), 499u * 401u);
}

TEST_F(CanvasTest, RectanglesAreClippedToTheViewport) {
  canvas().SetViewport(80, 80, 120, 120, -1, -1);

  // Corners in either order; only the top and left sides reach into the viewport.
  canvas().DrawRectangle(150, 150, 100, 100, 6);
  std::set<Point> outline;
  for (int i = 100; i <= 120; ++i) {
    outline.insert({i, 100});
    outline.insert({100, i});
  }
  EXPECT_EQ(PixelsOf(6), outline);

  // Only the columns are cut here, from 70..200 to 80..120; rows 90 to 110 already lie inside.
  canvas().FillRectangle(200, 90, 70, 110, 2);
  std::set<Point> filled;
  for (int y = 90; y <= 110; ++y) {
    for (int x = 80; x <= 120; ++x) filled.insert({x, y});
  }
  EXPECT_EQ(PixelsOf(2), filled);

  canvas().FillRectangle(-32768, -32768, 32767, 32767, 5);
  EXPECT_EQ(CountOf(5), 41u * 41u);
  // These two shapes stop one column short of the viewport on either side, at 79 and 121, so a
  // clip off by one would leave some 7s.
  canvas().FillRectangle(0, 0, 79, 479, 7);
  canvas().DrawRectangle(121, 0, 639, 479, 7);
  EXPECT_TRUE(PixelsOf(7).empty());
}

TEST_F(CanvasTest, ClearViewportBlanksOnlyTheViewport) {
  canvas().FillRectangle(0, 0, 639, 479, 9);
  canvas().SetViewport(10, 20, 30, 40, -1, -1);
  canvas().ClearViewport();
  // Nothing else is 0 after the full-screen fill with 9, so the count is exactly the cleared area,
  // 21 columns by 21 rows.
  EXPECT_EQ(CountOf(0), 21u * 21u);
  EXPECT_EQ(canvas().Pixel(10, 20), 0);
  EXPECT_EQ(canvas().Pixel(30, 40), 0);
  EXPECT_EQ(canvas().Pixel(9, 20), 9);
  EXPECT_EQ(canvas().Pixel(31, 40), 9);
}

// Lines of every direction light both end points, one pixel per step along the longer axis,
// each within half a pixel of the exact line, and the same pixels from either end.
TEST_F(CanvasTest, LinesIncludeBothEndsAndDoNotDependOnDirection) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Slopes of one half give exact ties: from 10,10 to 20,15 the line at x = 11 passes y = 10.5,
  // where either row is near enough. Only the comparison of the two directions shows that ties are
  // settled the same way.
  const Case cases[] = {
      {10, 10, 20, 15}, {20, 15, 10, 10}, {10, 10, 17, 17},  {17, 10, 10, 17}, {30, 5, 30, 40}, {5, 40, 60, 40},
      {40, 40, 43, 90}, {50, 50, 50, 50}, {100, 10, 92, 30}, {0, 0, 2, 1},     {7, 3, 1, 6},    {0, 479, 639, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    canvas().Reset();
    canvas().DrawLine(c.x1, c.y1, c.x2, c.y2, 14);
    std::set<Point> forward = PixelsOf(14);
    canvas().Reset();
    canvas().DrawLine(c.x2, c.y2, c.x1, c.y1, 14);
    EXPECT_EQ(PixelsOf(14), forward);

    EXPECT_TRUE(forward.count({c.x1, c.y1}));
    EXPECT_TRUE(forward.count({c.x2, c.y2}));
    int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
    // The steps follow the longer axis: 40,40 to 43,90 has dx 3 and dy 50, so 51 pixels.
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
    for (auto [x, y] : forward) {
      // A single point, with dx and dy both 0, enters neither branch, which keeps the divisions
      // below from dividing by zero.
      if (dx >= dy && dx > 0) {
        double exact = c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1);
        EXPECT_LE(std::fabs(y - exact), 0.5) << x << "," << y;
      } else if (dy > 0) {
        double exact = c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1);
        EXPECT_LE(std::fabs(x - exact), 0.5) << x << "," << y;
      }
    }
  }
}

// The line stepped one pixel at a time over its whole length, keeping what falls in `clip`: what
// a clipped line must light, however far away its ends are.
std::set<Point> SteppedLine(int x1, int y1, int x2, int y2, Canvas::Rect clip) {
  long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
  bool xMajor = dx >= dy;
  // Swapping the ends makes the major coordinate always rise, so a line and its reverse take the
  // same path, ties included.
  if ((xMajor && x1 > x2) || (!xMajor && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long long major = xMajor ? x1 : y1, minor = xMajor ? y1 : x1;
  long long majorLen = xMajor ? dx : dy, minorLen = xMajor ? dy : dx;
  int minorStep = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  // The strict test against 0 below leaves a tie on the earlier row or column. For 0,0 to 2,1 the
  // decision starts at 0, becomes 2, then 0 again, lighting 0,0 then 1,0 then 2,1.
  long long decision = 2 * minorLen - majorLen;
  std::set<Point> points;
  for (long long i = 0; i <= majorLen; ++i, ++major) {
    long long x = xMajor ? major : minor, y = xMajor ? minor : major;
    // The clip only filters what is kept; the decision runs on from the true start. A line
    // restarted at the clip's edge could round differently.
    if (x >= clip.x1 && x <= clip.x2 && y >= clip.y1 && y <= clip.y2) points.insert({int(x), int(y)});
    if (decision > 0) {
      minor += minorStep;
      decision -= 2 * majorLen;
    }
    decision += 2 * minorLen;
  }
  return points;
}

TEST_F(CanvasTest, FarAwayEndsLightTheSamePixelsAsSteppingTheWholeLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // From 72,423 to 32767,425 the line first changes row thousands of columns off the screen, so
  // within it the row stays 423. The last two cases miss the screen altogether and must light
  // nothing.
  const Case cases[] = {
      {-32768, -32768, 32767, 32767}, {-30000, 100, 32000, 300},      {32767, 400, -32768, 30},
      {300, -32768, 310, 32767},      {-32768, 32767, 32767, -32768}, {-1000, 200, 700, 260},
      {72, 423, 32767, 425},          {-32768, 0, -32768, 479},       {-5000, -5000, -10, -3},
  };
  const Canvas::Rect viewports[] = {{0, 0, 639, 479}, {72, 24, 570, 424}};
  for (const Canvas::Rect& v : viewports) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " in " << v.x1 << ","
                                        << v.y1);
      canvas().Reset();
      // The viewport has to follow Reset, which would otherwise drop it.
      canvas().SetViewport(v.x1, v.y1, v.x2, v.y2, -1, -1);
      canvas().DrawLine(c.x1, c.y1, c.x2, c.y2, 10);
      EXPECT_EQ(PixelsOf(10), SteppedLine(c.x1, c.y1, c.x2, c.y2, v));
    }
  }
}

TEST_F(CanvasTest, PaletteEntriesChangeWithoutTouchingPixels) {
  canvas().FillRectangle(0, 0, 9, 9, 15);
  canvas().SetPalette(15, 10, 20, 30);
  EXPECT_EQ(canvas().CurrentPalette()[15], (Rgb6{10, 20, 30}));
  EXPECT_EQ(canvas().CurrentPalette()[14], StandardPalette()[14]);
  EXPECT_EQ(CountOf(15), 100u);
}

TEST_F(CanvasTest, ResetRestoresTheModeSwitchState) {
  canvas().SetViewport(72, 24, 570, 424, 2, 15);
  canvas().SetPalette(0, 63, 63, 63);
  canvas().Reset();
  EXPECT_EQ(CountOf(0), 640u * 480u);
  EXPECT_EQ(canvas().CurrentPalette(), StandardPalette());
  EXPECT_FALSE(canvas().HasViewport());
  // Row 0 lies outside the old viewport, so all 640 pixels appear only if Reset also lifted the
  // clipping.
  canvas().DrawLine(0, 0, 639, 0, 1);
  EXPECT_EQ(CountOf(1), 640u);
}

TEST_F(CanvasTest, ArgumentsOutOfRangeRaiseError5AndChangeNothing) {
  // Each case has one bad argument among good ones. With border 16, for instance, the corners and
  // fill 1 are valid, so filling or moving the viewport before checking the border would show in
  // the comparisons below.
  const std::pair<const char*, std::function<void(Canvas&)>> cases[] = {
      {"palette colour 16", [](Canvas& c) { c.SetPalette(16, 0, 0, 0); }},
      {"palette colour -1", [](Canvas& c) { c.SetPalette(-1, 0, 0, 0); }},
      {"red 64", [](Canvas& c) { c.SetPalette(1, 64, 0, 0); }},
      {"green -1", [](Canvas& c) { c.SetPalette(1, 0, -1, 0); }},
      {"blue 64", [](Canvas& c) { c.SetPalette(1, 0, 0, 64); }},
      {"line colour 16", [](Canvas& c) { c.DrawLine(0, 0, 100, 100, 16); }},
      {"line colour -1", [](Canvas& c) { c.DrawLine(0, 0, 100, 100, -1); }},
      {"box colour 16", [](Canvas& c) { c.DrawRectangle(0, 0, 100, 100, 16); }},
      {"fill colour -1", [](Canvas& c) { c.FillRectangle(0, 0, 100, 100, -1); }},
      {"viewport x 640", [](Canvas& c) { c.SetViewport(0, 0, 640, 479, 0, 15); }},
      {"viewport y 480", [](Canvas& c) { c.SetViewport(0, 0, 639, 480, 0, 15); }},
      {"viewport x -1", [](Canvas& c) { c.SetViewport(-1, 0, 10, 10, 0, 15); }},
      {"viewport y -1", [](Canvas& c) { c.SetViewport(0, -1, 10, 10, 0, 15); }},
      {"viewport fill 16", [](Canvas& c) { c.SetViewport(0, 0, 10, 10, 16, 15); }},
      {"viewport border 16", [](Canvas& c) { c.SetViewport(0, 0, 10, 10, 1, 16); }},
      {"viewport border -2", [](Canvas& c) { c.SetViewport(0, 0, 10, 10, 1, -2); }},
  };
  canvas().SetViewport(72, 24, 570, 424, 1, 15);
  canvas().DrawLine(0, 0, 639, 479, 14);
  // The snapshot is taken once, before the loop, so every case is held to the same starting state.
  const auto before = std::make_unique<Canvas>(canvas());
  for (const auto& [name, operation] : cases) {
    SCOPED_TRACE(name);
    // clang 14 cannot capture a structured binding; a named copy of the reference it can.
    EXPECT_EQ(RaisedErrorCode([&, &operation = operation] { operation(canvas()); }), 5);
    EXPECT_EQ(std::memcmp(canvas().Pixels(), before->Pixels(), 640 * 480), 0);
    EXPECT_EQ(canvas().CurrentPalette(), before->CurrentPalette());
    Canvas::Rect v = canvas().Viewport();
    EXPECT_EQ(std::vector<int>({v.x1, v.y1, v.x2, v.y2}), std::vector<int>({72, 24, 570, 424}));
  }
}

TEST_F(CanvasTest, PutPixelIgnoresPixelsOffTheScreenAndTheViewport) {
  // PutPixel is not clipped by this viewport: 0,0 and 639,479 lie outside it and are still lit.
  // The other three points are each one step off the screen, and the exact set shows that none
  // wraps round to another row.
  canvas().SetViewport(100, 100, 200, 200, -1, -1);
  canvas().PutPixel(0, 0, 12);
  canvas().PutPixel(639, 479, 12);
  canvas().PutPixel(-1, 0, 12);
  canvas().PutPixel(640, 0, 12);
  canvas().PutPixel(0, 480, 12);
  EXPECT_EQ(PixelsOf(12), (std::set<Point>{{0, 0}, {639, 479}}));
}

}  // namespace
}  // namespace kov
