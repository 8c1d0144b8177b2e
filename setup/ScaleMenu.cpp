#include "setup/ScaleMenu.h"

#include "ui/Menu.h"

namespace kov {

bool ChooseScale(Program& p) {
  p.menu.Set(1, " auto select scale                         ", 3, 9, "0 to 2 volt, 0 to 20v scale (auto select)");
  p.menu.Set(2, " -.1v / 0v / +.1v scale (10mv resolution)  ", 4, 9,
             "-.1v / 0v / +.1v (10mv resolution). Need to set ref. voltage.");
  p.menu.Set(3, " -.01v / 0v / +.01v scale (1mv resolution) ", 5, 9,
             "-.01v / 0v / +.01v (1mv resolution). Need to set ref. voltage.");
  const std::int16_t start = 1, entries = 3, popUp = 0;
  p.menuResult = BarMenu(p.s, start, entries, p.menu.labels, p.menu.rows, p.menu.columns, p.menu.helpTexts, popUp);
  if (p.menuResult < 1 || p.menuResult > entries) return false;
  p.settings.scaleChoice = Text(1, static_cast<char>('0' + p.menuResult));
  return true;
}

}  // namespace kov
