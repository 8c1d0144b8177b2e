#pragma once
// The calls between the program and its page (web/kovgraph-page.js, which sets up
// Module.kovgraphPage before the program starts). Only the browser build has them.
#include <cstdint>

namespace kov {

// Shows a picture of `width` by `height` RGBA pixels on the page's screen.
void PageShow(const std::uint8_t* rgba, int width, int height);
// Offers the picture as a PNG download named after the moment it was taken.
void PageSaveShot(const std::uint8_t* rgba, int width, int height);
void PageBeep();
void PageToggleFullScreen();
// Suspends the program (Asyncify) until PageWake() or, unless `milliseconds` is negative, until
// that much time has passed. The browser's event loop runs meanwhile; nothing spins.
void PageSleep(int milliseconds);
void PageWake();
// The page's monotonic clock, in milliseconds.
double PageNow();
// Tells the page that the program has ended, with the reason to show.
void PageEnded(int status, const char* message);

}  // namespace kov
