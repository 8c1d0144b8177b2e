/*
 * Draws the main screen and runs its bar, and runs the one-entry exit pop-up. Both fill the same
 * menu table in Program and pass it to BarMenu, so each must set its entries again before every
 * call. MainScreen leaves its answer in menuSelection and ExitConfirmation in menuResult, which
 * the main loop reads to decide what runs next.
 */
#include "app/MainScreen.h"

#include "ui/BarMenu.h"
#include "ui/Drawing.h"

namespace kov {

namespace {

void DrawDescriptionBox(ScreenServices& s) {
  s.SetColours(0, 7);
  DrawBox(s, 8, 19, 16, 62);
  s.SetColours(0, 8);
  DrawShadow(s, {.firstRow = 9, .lastRow = 16, .column = 63, .bottomRow = 17, .bottomColumn = 21, .bottomWidth = 44});
  s.SetColours(0, 7);
  // The program's own words, wrapped by hand to the box: the counts they name are the samples
  // menu's (kSamplesPerScreenChoices), written out so that each line keeps its width.
  // clang-format off
  static const char* const kDescription[] = {
      "  A simple graphing program for ZU's",
      "KOVALENTOMETER data file. It has it's",
      "limitations, but still a very useful ",
      "program. The total number of samples ",
      "displayed per screen is limited to:- ",
      "500, 250, 100, 50 and 25.            ",
      "Maximum number of samples = 5000     ",
  };
  // clang-format on
  int row = 9;
  // Seven lines from row 9 end on row 15; an eighth would land on row 16, the last row of the box.
  for (const char* line : kDescription) PrintCentred(s, row++, line);
}

}  // namespace

void MainScreen(Program& p) {
  ScreenServices& s = p.s;
  FillDesktop(s);
  DrawDescriptionBox(s);
  int title = s.kit().KitMakeAttribute(7, 8);
  s.kit().KitBlinkControl(0);
  s.kit().KitFastPrint("KOVALENTOMETER DATA GRAPH ver 2.00", 24, 1, title);

  const std::int16_t entries = kMainBarEntries.size(), barMode = kMenuBar;
  for (int i = 1; i <= entries; ++i) {
    const MainBarEntry& entry = kMainBarEntries[static_cast<std::size_t>(i - 1)];
    p.menu.Set(i, entry.label, 1, entry.column, entry.help);
  }
  std::int16_t chosen = 0;
  // The bar has nothing to cancel to, so a cancelled menu is simply shown again and menuSelection
  // only ever receives a real entry.
  while (chosen == kMenuCancelled)
    chosen =
        BarMenu(s, p.menuSelection, entries, p.menu.labels, p.menu.rows, p.menu.columns, p.menu.helpTexts, barMode);
  p.menuSelection = chosen;
}

void ExitConfirmation(Program& p) {
  ScreenServices& s = p.s;
  p.menu.Set(1, " Exit ", 3, 2, "Press RETURN to exit or ESC to cancel");
  const std::int16_t start = 1, entries = 1, popUp = kPopUpMenu;
  p.menuResult = BarMenu(s, start, entries, p.menu.labels, p.menu.rows, p.menu.columns, p.menu.helpTexts, popUp);
  // Any other result stays in menuResult: an arrow takes the main loop to a neighbouring entry, a
  // cancel back to the main screen.
  if (p.menuResult == 1) {
    s.SetColours(7, 0);
    s.EndProgram();
  }
}

}  // namespace kov
