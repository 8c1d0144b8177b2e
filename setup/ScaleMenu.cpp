/*
 * Offers the vertical scales as a pop-up and turns the chosen entry's number into the scale text
 * kept in the settings.
 */
#include "setup/ScaleMenu.h"

#include "ui/BarMenu.h"

namespace kov {

bool ChooseScale(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings) {
  menu.Set(1, " auto select scale                         ", 3, 9, "0 to 2 volt, 0 to 20v scale (auto select)");
  menu.Set(2, " -.1v / 0v / +.1v scale (10mv resolution)  ", 4, 9,
           "-.1v / 0v / +.1v (10mv resolution). Need to set ref. voltage.");
  menu.Set(3, " -.01v / 0v / +.01v scale (1mv resolution) ", 5, 9,
           "-.01v / 0v / +.01v (1mv resolution). Need to set ref. voltage.");
  const std::int16_t start = 1, entries = 3, popUp = kPopUpMenu;
  menuResult = BarMenu(s, start, entries, menu.labels, menu.rows, menu.columns, menu.helpTexts, popUp);
  // Leaving the menu keeps the earlier scaleChoice; the check also guards the index below.
  if (menuResult < 1 || menuResult > entries) return false;
  // Must follow the order of the entries above: result 2 reads index 1, kTenMillivoltScale.
  static const Text* const kChoices[] = {&kAutoScale, &kTenMillivoltScale, &kOneMillivoltScale};
  settings.scaleChoice = *kChoices[menuResult - 1];
  return true;
}

}  // namespace kov
