#pragma once
#include "screen/ScreenServices.h"

namespace kov {

// The message for a display without graphics, then the hand-over to ZEB.
[[noreturn]] void NoVgaScreen(ScreenServices& s);

}  // namespace kov
