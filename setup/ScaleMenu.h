#pragma once
#include "app/Program.h"

namespace kov {

// The pop-up of the three vertical scales. Sets scaleChoice and returns true for a chosen
// entry; false when the menu was left (Esc, Left, Right).
bool ChooseScale(Program& p);

}  // namespace kov
