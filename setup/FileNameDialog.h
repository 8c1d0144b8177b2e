#pragma once
#include <cstddef>

#include "screen/ScreenServices.h"
#include "screen/ShortNames.h"
#include "screen/Text.h"
#include "state/GraphSettings.h"

namespace kov {

// The longest name the dialog takes, and the words it refuses a longer one with: they go
// together. The replay runner's --graph holds its names to the same limit, and the machine's
// file lookup makes its short names fit it (screen/ShortNames.h, where the value lives).
constexpr std::size_t kLongestDataFileName = kLongestTypedName;
inline const Text kLongNameRefusal = "Maximum of 8 characters only";

// The data file's name (upper-cased, at most kLongestDataFileName characters), typed and
// confirmed; sets dataFileName and dataFilePath. Esc in the confirmation ends in ReenterShell.
void AskDataFileName(ScreenServices& s, GraphSettings& settings);

}  // namespace kov
