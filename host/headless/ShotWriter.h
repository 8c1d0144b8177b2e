#pragma once
// Writes NAME.txt (the screen as text) and NAME.png (the screen as displayed) for one shot.
#include <string>

#include "screen/Display.h"

namespace kov {

std::string ShotText(const Display& display);
// Throws std::runtime_error when a file cannot be written.
void WriteShot(const Display& display, const std::string& directory, const std::string& name);

}  // namespace kov
