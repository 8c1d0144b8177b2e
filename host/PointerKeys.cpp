/*
 * Turns a click into keys by trying key places first, then menu entries, then the area around a
 * pop-up; the first match decides.
 */
#include "host/PointerKeys.h"

namespace kov {

KeyGroup KeysForClick(const std::optional<MenuNotice>& menu, const std::vector<KeyPlace>& places, int row, int column) {
  for (const KeyPlace& place : places) {
    if (place.cells.Holds(row, column)) return {place.key};
  }
  if (!menu || menu->entries.empty()) return {};
  const int n = static_cast<int>(menu->entries.size());
  for (int i = 1; i <= n; ++i) {
    if (!menu->entries[static_cast<std::size_t>(i - 1)].Holds(row, column)) continue;
    // The bar steps with Left and Right, a pop-up with Up and Down; both wrap round.
    const int on = ((i - menu->current) % n + n) % n, back = (n - on) % n;
    // A tie goes forward. With 5 entries, current 1 and a click on 5, on is 4 and back is 1, so
    // one backward step is pushed; on the current entry both are 0 and Enter goes alone.
    const bool forward = on <= back;
    const std::uint8_t step = menu->bar ? (forward ? scan::kRight : scan::kLeft) : (forward ? scan::kDown : scan::kUp);
    KeyGroup keys(static_cast<std::size_t>(forward ? on : back), MachineKey::Extended(step));
    keys.push_back(MachineKey::Character(key::kEnter));
    return keys;
  }
  const bool insideBox =
      row >= menu->boxTop && row <= menu->boxBottom && column >= menu->boxLeft && column <= menu->boxRight;
  if (!menu->bar && !insideBox) return {MachineKey::Character(key::kEsc)};
  return {};
}

}  // namespace kov
