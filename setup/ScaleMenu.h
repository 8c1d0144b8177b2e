#pragma once
#include <array>
#include <cstdint>

#include "screen/ScreenServices.h"
#include "state/GraphSettings.h"
#include "ui/MenuTable.h"

namespace kov {

// One entry of the scale menu: its texts and the scale it chooses.
struct ScaleMenuEntry {
  const char* label;
  const char* help;
  GraphScale scale;
};

// The scale menu's entries from the top down, one a row from row 3. The set-up's plan of keys
// (app/SetUpPlan.h) finds a scale's entry here, so reordering these lines reorders both.
inline constexpr std::array<ScaleMenuEntry, 3> kScaleMenuEntries = {{
    {" auto select scale                         ", "0 to 2 volt, 0 to 20v scale (auto select)", GraphScale::kAuto},
    {" -.1v / 0v / +.1v scale (10mv resolution)  ", "-.1v / 0v / +.1v (10mv resolution). Need to set ref. voltage.",
     GraphScale::kTenMillivolt},
    {" -.01v / 0v / +.01v scale (1mv resolution) ", "-.01v / 0v / +.01v (1mv resolution). Need to set ref. voltage.",
     GraphScale::kOneMillivolt},
}};

// The pop-up of the vertical scales. Sets the scale and returns true for a chosen entry; false
// when the menu was left (Esc, Left, Right).
bool ChooseScale(ScreenServices& s, MenuTable& menu, std::int16_t& menuResult, GraphSettings& settings);

}  // namespace kov
