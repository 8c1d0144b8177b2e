#include "setup/SamplesMenu.h"

#include <iterator>

#include "ui/BarMenu.h"

namespace kov {

bool ChooseSamplesPerScreen(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings) {
  // The entries' own texts, in the order of kSamplesPerScreenChoices. " 50 " is one character
  // shorter than the other labels, so its highlight is too; that looks like a slip, but it is the
  // menu's own text and is kept as it is.
  struct Texts {
    const char* label;
    const char* help;
  };
  static const Texts kTexts[] = {
      {" 500 ", "500 samples displayed or 20 samples per division"},
      {" 250 ", "250 samples displayed or 10 samples per division"},
      {" 100 ", "100 samples displayed or 4 samples per division"},
      {" 50 ", "50 samples displayed or 2 samples per division"},
      {" 25  ", "25 samples displayed or 1 sample per division"},
  };
  static_assert(std::size(kTexts) == kSamplesPerScreenChoices.size());
  const std::int16_t entries = kSamplesPerScreenChoices.size();
  for (int i = 1; i <= entries; ++i) {
    menu.Set(i, kTexts[i - 1].label, static_cast<std::int16_t>(2 + i), 34, kTexts[i - 1].help);
  }
  const std::int16_t start = 1, popUp = kPopUpMenu;
  menuResult = BarMenu(s, start, entries, menu.labels, menu.rows, menu.columns, menu.helpTexts, popUp);
  if (menuResult < 1 || menuResult > entries) return false;
  settings.samplesPerScreen = kSamplesPerScreenChoices[menuResult - 1];
  return true;
}

}  // namespace kov
