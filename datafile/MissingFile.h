#pragma once
#include "app/Program.h"

namespace kov {

// The white-on-red box that names the data file as missing, shown for 5 seconds or until a key;
// ends in RestartMainLoop.
[[noreturn]] void MissingFileScreen(Program& p);

}  // namespace kov
