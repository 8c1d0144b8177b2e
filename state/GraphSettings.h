#pragma once
// The choices the set-up dialogs gather for one graph.
#include <cstdint>

#include "screen/Text.h"

namespace kov {

// The scale menu's entries as scaleChoice holds them: the text of the entry's number.
inline const Text kAutoScale = "1";          // 0 to 2 V or 0 to 20 V, by the recording's range
inline const Text kTenMillivoltScale = "2";  // around the reference voltage, 10 mV resolution
inline const Text kOneMillivoltScale = "3";  // around the reference voltage, 1 mV resolution

struct GraphSettings {
  Text scaleChoice;                   // kAutoScale, kTenMillivoltScale or kOneMillivoltScale
  float referenceVoltage = 0.0f;      // volts
  Text dataFileName;                  // upper case, as long as the file-name dialog takes
  Text dataFilePath;                  // dataFileName + ".KOV"
  std::int16_t samplesPerScreen = 0;  // one of the samples-per-screen menu's entries
};

}  // namespace kov
