#include "host/sdl/ZoomKeys.h"

namespace kov {

ZoomKey ZoomKeyFor(SDL_Scancode scancode, Uint16 modifiers) {
  // With a modifier these are other keys, which the host leaves to the program.
  if ((modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI)) != 0) return ZoomKey::kNone;
  switch (scancode) {
    case SDL_SCANCODE_F7: return ZoomKey::kIn;
    case SDL_SCANCODE_F8: return ZoomKey::kOut;
    case SDL_SCANCODE_F9: return ZoomKey::kFine;
    case SDL_SCANCODE_BACKSPACE: return ZoomKey::kBack;
    default: return ZoomKey::kNone;
  }
}

}  // namespace kov
