#pragma once
#include "app/Program.h"

namespace kov {

// The main screen and its bar; stores the chosen entry in menuSelection.
void MainScreen(Program& p);
// The one-entry exit pop-up; ends the program on Enter.
void ExitConfirmation(Program& p);

}  // namespace kov
