#pragma once
// The name a screenshot is saved under, the same in the window and on the page.
#include <ctime>
#include <string>

namespace kov {

// "kovgraph-YYYYMMDD-HHMMSS.png" for the local time `when`; for the `nth` (2, 3 ...) screenshot of
// the same second, "-N" before ".png".
std::string ScreenshotName(std::time_t when, int nth = 1);

}  // namespace kov
