#include "host/sdl/OverviewKeys.h"

namespace kov {

OverviewKey OverviewKeyFor(SDL_Scancode scancode, Uint16 modifiers, bool overviewShown) {
  // With a modifier these are other keys, which the host leaves to the program.
  if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI)) != 0) return OverviewKey::kNone;
  if (scancode == SDL_SCANCODE_F3) return OverviewKey::kToggle;
  if (scancode == SDL_SCANCODE_ESCAPE && overviewShown) return OverviewKey::kHide;
  return OverviewKey::kNone;
}

}  // namespace kov
