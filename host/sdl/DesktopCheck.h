#pragma once
// What SDL does not say about the desktop a window is on.
#include <SDL.h>

namespace kov {

// Whether a window manager runs: without one (a kiosk, an X session started with only this
// program) nobody acts on a request for full screen, and the window must resize itself.
bool HasWindowManager(SDL_Window* window);

}  // namespace kov
