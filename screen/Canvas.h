#pragma once
// The 640 by 480, 16-colour graphics canvas: pixels of colour numbers, a palette of 6-bit
// intensities and one clipping viewport, all in absolute screen coordinates.
#include <array>
#include <cstdint>

#include "screen/Palette.h"

namespace kov {

class Canvas {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Canvas();

  // Back to the state after a mode switch: all pixels 0, standard palette, whole-screen viewport.
  void Reset();

  // Colour outside 0..15 or an intensity outside 0..63: error 5.
  void SetPalette(int colour, int red, int green, int blue);

  // Lines, outlines and fills, both corners included, clipped to the viewport. Colour outside
  // 0..15: error 5.
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void DrawRectangle(int x1, int y1, int x2, int y2, int colour);
  void FillRectangle(int x1, int y1, int x2, int y2, int colour);

  // Corners off the screen: error 5. fill / border of -1 mean none; the border lies one pixel
  // outside the viewport and is not clipped.
  void SetViewport(int x1, int y1, int x2, int y2, int fill, int border);
  void ClearViewport();
  bool HasViewport() const { return viewportSet_; }

  // Unclipped access for console text and the kit's graphics text; off-screen pixels are ignored.
  void PutPixel(int x, int y, std::uint8_t colour);
  std::uint8_t Pixel(int x, int y) const { return pixels_[y * kWidth + x]; }
  const std::uint8_t* Pixels() const { return pixels_.data(); }
  std::uint8_t* MutablePixels() { return pixels_.data(); }
  const Palette& CurrentPalette() const { return palette_; }

  struct Rect {
    int x1, y1, x2, y2;
  };
  Rect Viewport() const { return viewport_; }

 private:
  void PlotClipped(int x, int y, std::uint8_t colour);

  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
  Palette palette_;
  Rect viewport_{0, 0, kWidth - 1, kHeight - 1};
  bool viewportSet_ = false;
};

}  // namespace kov
