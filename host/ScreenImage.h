#pragma once
// The machine's screen as pixels of colour numbers, the form both the window and the PNG shots
// show: mode 12 is the canvas itself; mode 0 is the text screen drawn with the 8 by 16 font.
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
  bool blinkVisible = true;  // the phase of blinking characters (attribute bit 7 while blink is on)
  bool cursorVisible = false;  // draw the text cursor where the display says it is shown
};

IndexedImage RenderScreen(const Display& display, const RenderOptions& options = {});

}  // namespace kov
