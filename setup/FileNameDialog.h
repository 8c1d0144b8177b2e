#pragma once
#include "screen/ScreenServices.h"
#include "state/GraphSettings.h"

namespace kov {

// The data file's name (at most 8 characters, upper-cased), typed and confirmed; sets
// dataFileName and dataFilePath. Esc in the confirmation ends in ReenterShell.
void AskDataFileName(ScreenServices& s, GraphSettings& settings);

}  // namespace kov
