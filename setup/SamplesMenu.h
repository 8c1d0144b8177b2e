#pragma once
#include "app/Program.h"

namespace kov {

// The pop-up of samples per screen. Sets samplesPerScreen and returns true for a chosen entry;
// false when the menu was left (Esc, Left, Right).
bool ChooseSamplesPerScreen(Program& p);

}  // namespace kov
