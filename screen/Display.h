#pragma once
// Everything a host needs to show the machine's screen, and nothing it may change: the text
// cells, the canvas, the cursor and the log of texts drawn on the graphics screen.
#include <array>
#include <cstdint>
#include <vector>

#include "screen/Canvas.h"
#include "screen/SharedText.h"
#include "screen/Text.h"

namespace kov {

struct Cell {
  std::uint8_t code = 32;
  std::uint8_t attribute = 7;
};

struct CursorState {
  int row = 1;
  int column = 1;  // 81 while a wrap is pending past the end of a row
  bool visible = false;
  bool insertShape = false;  // larger block during insert mode of the line entry
};

// One text drawn on the graphics screen since the last change of display mode.
struct DrawnText {
  enum class Kind { kKit, kConsole } kind = Kind::kKit;
  int x = 0, y = 0;         // kit: pixel of the first cell
  int row = 0, column = 0;  // console: where the print began
  int foreground = 0, background = 0;
  int mode = 0;        // kit: 1 opaque, 2 transparent
  int fontHeight = 0;  // kit: 8 or 14
  SharedText text;
};

// The display modes the program selects: the 80 by 25 colour text screen, and 640 by 480
// graphics in 16 colours (which needs VGA).
constexpr int kTextMode = 0;
constexpr int kGraphicsMode = 12;

struct Display {
  static constexpr int kMaxRows = 60;
  static constexpr int kColumns = 80;

  int mode = kTextMode;
  int rows = 25;             // text rows: 25 in text mode, 30 or 60 in graphics mode
  bool blinkEnabled = true;  // bit 7 of an attribute blinks; false: it selects bright backgrounds
  std::array<Cell, kColumns * kMaxRows> cells{};
  Canvas canvas;
  CursorState cursor;
  std::vector<DrawnText> drawnTexts;
  std::uint64_t generation = 0;  // bumped by every change a host would have to show

  Cell& At(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& At(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  int CellHeight() const { return mode == kGraphicsMode ? 480 / rows : 16; }
  void Touch() { ++generation; }
};

}  // namespace kov
