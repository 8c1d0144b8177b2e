/*
 * Fills the caller's menu table from kScaleMenuEntries, runs the pop-up and turns its 1-based
 * result into a scale.
 */
#include "setup/ScaleMenu.h"

#include "ui/BarMenu.h"

namespace kov {

bool ChooseScale(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings) {
  const std::int16_t entries = kScaleMenuEntries.size();
  for (int i = 1; i <= entries; ++i) {
    const ScaleMenuEntry& entry = kScaleMenuEntries[static_cast<std::size_t>(i - 1)];
    menu.Set(i, entry.label, static_cast<std::int16_t>(2 + i), 9, entry.help);
  }
  const std::int16_t start = 1, popUp = kPopUpMenu;
  menuResult = BarMenu(s, start, entries, menu.labels, menu.rows, menu.columns, menu.helpTexts, popUp);
  // A result outside 1 to 3 leaves the scale unchanged, but menuResult still hands it to the
  // caller.
  if (menuResult < 1 || menuResult > entries) return false;
  settings.scale = kScaleMenuEntries[static_cast<std::size_t>(menuResult - 1)].scale;
  return true;
}

}  // namespace kov
