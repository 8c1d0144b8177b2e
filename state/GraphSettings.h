#pragma once
// The choices the set-up dialogs gather for one graph.
#include <cstdint>

#include "screen/Text.h"

namespace kov {

struct GraphSettings {
  Text scaleChoice;               // "1", "2" or "3"
  float referenceVoltage = 0.0f;  // volts
  Text dataFileName;              // at most 8 characters, upper case
  Text dataFilePath;              // dataFileName + ".KOV"
  std::int16_t samplesPerScreen = 0;
};

}  // namespace kov
