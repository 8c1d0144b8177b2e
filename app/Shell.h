#pragma once
#include "screen/ScreenServices.h"

namespace kov {

// The whole program: start-up, the main loop and the error trap. Returns only by one of the
// exceptions of screen/StopExceptions.h, or by whatever the host throws to end a run; RunToEnd
// turns these into a value.
[[noreturn]] void RunKovgraph(ScreenServices& services);

}  // namespace kov
