#include "screen/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "screen/RuntimeError.h"

namespace kov {

namespace {

void RequireColour(int colour, const char* operation) {
  if (colour < 0 || colour > 15) Raise(kIllegalFunctionCall, operation);
}

// The minor-axis offset of step i of a line that advances `major` steps along its major axis
// and `minor` (both >= 0, major > 0) along the other: i * minor / major rounded to the nearest,
// a half going back towards the first point. Stepping Bresenham's error term gives exactly this;
// having it in closed form lets a clipped line start at its first visible step.
std::int64_t MinorOffset(std::int64_t i, std::int64_t major, std::int64_t minor) {
  return (2 * i * minor + major - 1) / (2 * major);
}

// The first step in [lo, hi] whose offset is at least `target` (hi + 1 if none). Offsets grow
// with the step, so a bisection finds it.
std::int64_t FirstStepReaching(std::int64_t target, std::int64_t lo, std::int64_t hi, std::int64_t major,
                               std::int64_t minor) {
  std::int64_t first = hi + 1;
  while (lo <= hi) {
    std::int64_t mid = lo + (hi - lo) / 2;
    if (MinorOffset(mid, major, minor) >= target) {
      first = mid;
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return first;
}

}  // namespace

Canvas::Canvas() : palette_(StandardPalette()) {}

void Canvas::Reset() {
  pixels_.fill(0);
  palette_ = StandardPalette();
  viewport_ = {0, 0, kWidth - 1, kHeight - 1};
  viewportSet_ = false;
}

void Canvas::SetPalette(int colour, int red, int green, int blue) {
  auto intensity = [](int v) { return v >= 0 && v <= 63; };
  if (colour < 0 || colour > 15 || !intensity(red) || !intensity(green) || !intensity(blue)) {
    Raise(kIllegalFunctionCall, "SetPalette");
  }
  palette_[colour] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue)};
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  RequireColour(colour, "DrawLine");
  const auto c = static_cast<std::uint8_t>(colour);

  std::int64_t dx = std::abs(static_cast<std::int64_t>(x2) - x1);
  std::int64_t dy = std::abs(static_cast<std::int64_t>(y2) - y1);
  const bool xMajor = dx >= dy;

  // Always walk the major axis upwards, so a line lights the same pixels whichever end it is
  // given from.
  if ((xMajor && x1 > x2) || (!xMajor && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }

  std::int64_t major0 = xMajor ? x1 : y1;
  std::int64_t minor0 = xMajor ? y1 : x1;
  std::int64_t majorLen = xMajor ? dx : dy;
  std::int64_t minorLen = xMajor ? dy : dx;
  std::int64_t minorEnd = xMajor ? y2 : x2;
  const int minorStep = minorEnd >= minor0 ? 1 : -1;

  const Rect& v = viewport_;
  std::int64_t majorLo = xMajor ? v.x1 : v.y1;
  std::int64_t majorHi = xMajor ? v.x2 : v.y2;
  std::int64_t minorLo = xMajor ? v.y1 : v.x1;
  std::int64_t minorHi = xMajor ? v.y2 : v.x2;

  auto plot = [&](std::int64_t major, std::int64_t minor) {
    int px = static_cast<int>(xMajor ? major : minor);
    int py = static_cast<int>(xMajor ? minor : major);
    PlotClipped(px, py, c);
  };

  if (majorLen == 0) {
    plot(major0, minor0);
    return;
  }

  // Steps whose major coordinate lies in the viewport.
  std::int64_t first = std::max<std::int64_t>(0, majorLo - major0);
  std::int64_t last = std::min<std::int64_t>(majorLen, majorHi - major0);
  if (first > last) return;

  // Steps whose minor coordinate lies in the viewport, as a range of offsets from minor0.
  std::int64_t offsetLo = minorStep > 0 ? minorLo - minor0 : minor0 - minorHi;
  std::int64_t offsetHi = minorStep > 0 ? minorHi - minor0 : minor0 - minorLo;
  first = FirstStepReaching(offsetLo, first, last, majorLen, minorLen);
  last = FirstStepReaching(offsetHi + 1, first, last, majorLen, minorLen) - 1;

  if (minorLen == 0 && first <= last) {
    // A straight line (the grid's, the frame's): every step found above lies in the viewport.
    const std::size_t stride = xMajor ? 1 : kWidth;
    std::size_t at = xMajor ? static_cast<std::size_t>(minor0 * kWidth + major0 + first)
                            : static_cast<std::size_t>((major0 + first) * kWidth + minor0);
    for (std::int64_t i = first; i <= last; ++i, at += stride) pixels_[at] = c;
    return;
  }
  // MinorOffset stepped along, its remainder carried: the same offsets without a division a pixel.
  const std::int64_t twoMajor = 2 * majorLen;
  const std::int64_t twoMinor = 2 * minorLen;
  const std::int64_t start = 2 * first * minorLen + majorLen - 1;
  std::int64_t offset = start / twoMajor;
  std::int64_t rest = start % twoMajor;
  for (std::int64_t i = first; i <= last; ++i) {
    plot(major0 + i, minor0 + minorStep * offset);
    rest += twoMinor;
    if (rest >= twoMajor) {  // minor <= major: at most one step across a pixel
      rest -= twoMajor;
      ++offset;
    }
  }
}

void Canvas::DrawRectangle(int x1, int y1, int x2, int y2, int colour) {
  RequireColour(colour, "DrawRectangle");
  // Each side as a one-pixel-wide fill keeps the clipping in one place.
  FillRectangle(x1, y1, x2, y1, colour);
  FillRectangle(x1, y2, x2, y2, colour);
  FillRectangle(x1, y1, x1, y2, colour);
  FillRectangle(x2, y1, x2, y2, colour);
}

void Canvas::FillRectangle(int x1, int y1, int x2, int y2, int colour) {
  RequireColour(colour, "FillRectangle");
  int left = std::max(std::min(x1, x2), viewport_.x1);
  int right = std::min(std::max(x1, x2), viewport_.x2);
  int top = std::max(std::min(y1, y2), viewport_.y1);
  int bottom = std::min(std::max(y1, y2), viewport_.y2);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) {
    std::fill(pixels_.begin() + y * kWidth + left, pixels_.begin() + y * kWidth + right + 1,
              static_cast<std::uint8_t>(colour));
  }
}

void Canvas::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  auto onScreenX = [](int x) { return x >= 0 && x < kWidth; };
  auto onScreenY = [](int y) { return y >= 0 && y < kHeight; };
  if (!onScreenX(x1) || !onScreenX(x2) || !onScreenY(y1) || !onScreenY(y2)) {
    Raise(kIllegalFunctionCall, "SetViewport");
  }
  if (fill != -1) RequireColour(fill, "SetViewport");
  if (border != -1) RequireColour(border, "SetViewport");

  viewport_ = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  viewportSet_ = true;
  const Rect v = viewport_;
  if (fill != -1) FillRectangle(v.x1, v.y1, v.x2, v.y2, fill);
  if (border != -1) {
    const auto c = static_cast<std::uint8_t>(border);
    for (int x = v.x1 - 1; x <= v.x2 + 1; ++x) {
      PutPixel(x, v.y1 - 1, c);
      PutPixel(x, v.y2 + 1, c);
    }
    for (int y = v.y1; y <= v.y2; ++y) {
      PutPixel(v.x1 - 1, y, c);
      PutPixel(v.x2 + 1, y, c);
    }
  }
}

void Canvas::ClearViewport() { FillRectangle(viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2, 0); }

void Canvas::PutPixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  pixels_[y * kWidth + x] = colour & 0x0F;
}

void Canvas::PlotClipped(int x, int y, std::uint8_t colour) {
  if (x < viewport_.x1 || x > viewport_.x2 || y < viewport_.y1 || y > viewport_.y2) return;
  pixels_[y * kWidth + x] = colour;
}

}  // namespace kov
