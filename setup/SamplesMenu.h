#pragma once
#include <cstdint>

#include "screen/ScreenServices.h"
#include "state/GraphSettings.h"
#include "ui/MenuTable.h"

namespace kov {

// The pop-up of samples per screen. Sets samplesPerScreen and returns true for a chosen entry;
// false when the menu was left (Esc, Left, Right).
bool ChooseSamplesPerScreen(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings);

}  // namespace kov
