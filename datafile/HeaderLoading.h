#pragma once
#include "app/Program.h"

namespace kov {

// Reads the 14 header fields of the data file into entries 1 to 14 of the sample store and
// fills the header from them. Every failure (no such file, a short header, an overflowing
// count) is a run-time error.
void LoadHeader(Program& p);

}  // namespace kov
