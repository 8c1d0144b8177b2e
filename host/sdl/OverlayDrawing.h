#pragma once
// What the window draws over the machine's picture, on the window's surface only: never into
// the machine's display, so no screenshot and no replay shot holds it.
#include <SDL.h>

#include "host/ChangedArea.h"
#include "host/GraphOverview.h"
#include "host/GraphReadout.h"
#include "host/ScreenImage.h"

namespace kov {

// `image` enlarged by whole `factor`s with its top-left corner at surface point (x, y); nothing
// where it would not fit whole.
void BlitEnlarged(SDL_Surface* surface, const IndexedImage& image, int factor, int x, int y);

// The readout's marker and its lines over the picture at `picture` (surface pixels), which
// shows a source of sourceWidth by sourceHeight; the surface area drawn on (empty: none).
SDL_Rect DrawReadout(SDL_Surface* surface, const PixelRect& picture, int sourceWidth, int sourceHeight,
                     const ReadoutOverlay& overlay);

// The overview's band over the picture at `picture`, as DrawReadout places the readout; each of
// its columns on the window pixels the picture's own column covers. The surface area drawn on.
SDL_Rect DrawOverview(SDL_Surface* surface, const PixelRect& picture, int sourceWidth, int sourceHeight,
                      const OverviewOverlay& overview);

}  // namespace kov
