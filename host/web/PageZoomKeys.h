#pragma once
// The page's zoom keys, the window's: F7 a closer look, F8 a wider one, F9 the fine scales
// around the value read, Backspace back. None of them is read by the program on its graph.
#include "host/GraphZoom.h"
#include "host/web/WebKeys.h"

namespace kov {

ZoomKey ZoomKeyForPress(const BrowserKeyPress& press);

}  // namespace kov
