#pragma once
#include "app/Program.h"

namespace kov {

// The whole program: start-up, the main loop and the error trap. Returns only by exception
// (ProgramExit, ProgramHandedOver, or whatever the host throws to end a run).
[[noreturn]] void RunKovgraph(ScreenServices& services);

// The main screen and its bar; stores the chosen entry in menuSelection.
void MainScreen(Program& p);
// The one-entry exit pop-up; ends the program on Enter.
void ExitConfirmation(Program& p);
// The message for a display without graphics, then the hand-over to ZEB.
[[noreturn]] void NoVgaScreen(Program& p);

}  // namespace kov
