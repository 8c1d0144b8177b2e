/*
 * Reads the display as UTF-8 lines, converting from code page 437 last, because one code can
 * become several bytes and would upset the column positions.
 */
#include "host/ScreenText.h"

#include "host/Cp437.h"
#include "host/ScreenImage.h"

namespace kov {

std::string TextRow(const Display& display, int row) {
  Text codes(Display::kColumns, ' ');
  for (int column = 1; column <= Display::kColumns; ++column) {
    // Display columns count from 1, string positions from 0: column 80 fills codes[79].
    codes[static_cast<std::size_t>(column - 1)] = static_cast<char>(display.At(row, column).code);
  }
  return Cp437ToUtf8(codes);
}

std::vector<std::string> ScreenTexts(const Display& display) {
  std::vector<std::string> texts;
  if (display.mode == 12) {
    for (const DrawnText& drawn : display.drawnTexts) texts.push_back(Cp437ToUtf8(drawn.text.text()));
    return texts;
  }
  for (int row = 1; row <= kTextRows; ++row) texts.push_back(TextRow(display, row));
  return texts;
}

}  // namespace kov
