#pragma once
// The window's icon, decoded from the embedded PNG.
#include <SDL.h>

namespace kov {

// Sets the icon on the window; a window without one is no reason to stop, so failures are quiet.
void SetWindowIcon(SDL_Window* window);

}  // namespace kov
