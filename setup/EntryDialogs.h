#pragma once
#include "app/Program.h"

namespace kov {

// The reference voltage for scales "2" and "3", typed and confirmed. Esc in the confirmation
// ends in ReenterShell.
void AskReferenceVoltage(Program& p);

// The data file's name (at most 8 characters, upper-cased), typed and confirmed; sets
// dataFileName and dataFilePath. Esc in the confirmation ends in ReenterShell.
void AskDataFileName(Program& p);

}  // namespace kov
