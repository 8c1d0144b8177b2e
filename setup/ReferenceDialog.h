#pragma once
#include "screen/ScreenServices.h"
#include "state/GraphSettings.h"

namespace kov {

// The reference voltage for scales "2" and "3", typed and confirmed. Esc in the confirmation
// ends in ReenterShell.
void AskReferenceVoltage(ScreenServices& s, GraphSettings& settings);

}  // namespace kov
