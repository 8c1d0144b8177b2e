#pragma once
#include "screen/ScreenServices.h"
#include "screen/Text.h"

namespace kov {

// The white-on-red box that names the data file at `dataFilePath` as missing, shown for 5
// seconds or until a key; ends in RestartMainLoop.
[[noreturn]] void MissingFileScreen(ScreenServices& s, const Text& dataFilePath);

}  // namespace kov
