#pragma once
// The character console: cursor, current colours and the print rules (the fit rule, the
// deferred wrap, and scrolling of every row but the last). In the graphics mode its cells are drawn
// over the canvas pixels.
#include <optional>

#include "screen/Display.h"
#include "screen/Text.h"

namespace kov {

class Console {
 public:
  explicit Console(Display& display) : display_(display) {}

  // A fresh screen of `rows` rows in the display's current mode: cleared in the current colours,
  // the cursor at row 1, column 1. The colours and the cursor's visibility are kept.
  void ResetForMode();

  // Row 1..R and column 1..80, else error 5. Omitted parts keep their value.
  void SetCursor(std::optional<int> row, std::optional<int> column);
  void HideCursor();
  void ShowCursor(bool insertShape);
  void SetColours(int foreground, int background);
  void SetForeground(int foreground);
  void PrintText(const Text& text, bool newline);
  void LineEnd();
  void ClearScreen();

  int Row() const { return row_; }
  int Column() const { return column_; }  // 1..80; see PendingWrap
  bool PendingWrap() const { return pendingWrap_; }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  std::uint8_t Attribute() const;

  // The line entry's echo: characters from the cursor on with the deferred wrap but without the
  // fit rule, so that a long entry runs on into the next row.
  void Echo(const Text& text);
  // Places the cursor without the range check (the line entry keeps it on the screen itself).
  void PlaceCursor(int row, int column);
  // How many times the scrolling area has scrolled; the line entry follows its echo with it.
  unsigned long ScrollCount() const { return scrollCount_; }

 private:
  void WriteCharacter(std::uint8_t code);
  void Scroll();
  void ClearRow(int row);
  void DrawCellPixels(int row, int column);
  void SyncCursor();

  Display& display_;
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;
  unsigned long scrollCount_ = 0;
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace kov
