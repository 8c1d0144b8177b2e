#pragma once
// The machine's screen as pixels of colour numbers, the form both the window and the PNG shots
// show: mode 12 is the canvas itself; mode 0 is the text screen as VGA draws it, 720 by 400, the
// 8 by 16 font in cells 9 dots wide.
#include <cstdint>
#include <vector>

#include "screen/Display.h"
#include "screen/Palette.h"

namespace kov {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, one colour number each
  Palette palette{};
};

struct RenderOptions {
  bool blinkVisible = true;    // the phase of blinking characters (attribute bit 7 while blink is on)
  bool cursorVisible = false;  // draw the text cursor where the display says it is shown
};

// The text screen's geometry in pixels.
inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextRows = 25;
inline constexpr int kTextImageWidth = Display::kColumns * kTextCellWidth;  // 720
inline constexpr int kTextImageHeight = kTextRows * kTextCellHeight;        // 400

IndexedImage RenderScreen(const Display& display, const RenderOptions& options = {});

}  // namespace kov
