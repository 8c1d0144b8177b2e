#include "setup/SamplesMenu.h"

#include "ui/BarMenu.h"

namespace kov {

bool ChooseSamplesPerScreen(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings) {
  struct Choice {
    const char* label;
    const char* help;
    std::int16_t samples;
  };
  static const Choice kChoices[] = {
      {" 500 ", "500 samples displayed or 20 samples per division", 500},
      {" 250 ", "250 samples displayed or 10 samples per division", 250},
      {" 100 ", "100 samples displayed or 4 samples per division", 100},
      {" 50 ", "50 samples displayed or 2 samples per division", 50},
      {" 25  ", "25 samples displayed or 1 sample per division", 25},
  };
  const std::int16_t entries = 5;
  for (int i = 1; i <= entries; ++i) {
    menu.Set(i, kChoices[i - 1].label, static_cast<std::int16_t>(2 + i), 34, kChoices[i - 1].help);
  }
  const std::int16_t start = 1, popUp = kPopUpMenu;
  menuResult = BarMenu(s, start, entries, menu.labels, menu.rows, menu.columns, menu.helpTexts, popUp);
  if (menuResult < 1 || menuResult > entries) return false;
  settings.samplesPerScreen = kChoices[menuResult - 1].samples;
  return true;
}

}  // namespace kov
