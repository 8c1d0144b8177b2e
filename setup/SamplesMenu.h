#pragma once
#include <array>
#include <cstdint>

#include "screen/ScreenServices.h"
#include "state/GraphSettings.h"
#include "ui/MenuTable.h"

namespace kov {

// The samples one screen shows, as the menu offers them from its first entry down. The command
// line of the replay runner and its --graph take their choices from here.
inline constexpr std::array<std::int16_t, 5> kSamplesPerScreenChoices = {500, 250, 100, 50, 25};

// The pop-up of samples per screen. Sets samplesPerScreen and returns true for a chosen entry;
// false when the menu was left (Esc, Left, Right).
bool ChooseSamplesPerScreen(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings);

}  // namespace kov
