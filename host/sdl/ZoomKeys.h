#pragma once
// The keys that zoom the graph shown, none of which the graph reads: F7 a closer look (fewer
// samples a screen), F8 a wider one, F9 the fine scales around the value read, Backspace back
// to the view before the last zoom.
#include <SDL.h>

#include "host/GraphZoom.h"

namespace kov {

ZoomKey ZoomKeyFor(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace kov
