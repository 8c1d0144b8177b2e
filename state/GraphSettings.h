#pragma once
// The choices the set-up dialogs gather for one graph.
#include <cstdint>

#include "screen/Text.h"

namespace kov {

// The vertical scales the scale menu offers (setup/ScaleMenu.h holds its entries and their order).
enum class GraphScale {
  kAuto,          // 0 to 2 V or 0 to 20 V, by the recording's range
  kTenMillivolt,  // around the reference voltage, 10 mV resolution
  kOneMillivolt,  // around the reference voltage, 1 mV resolution
};

struct GraphSettings {
  GraphScale scale = GraphScale::kAuto;
  float referenceVoltage = 0.0f;      // volts
  Text dataFileName;                  // upper case, as long as the file-name dialog takes
  Text dataFilePath;                  // the file it opens (TypedNamePath)
  std::int16_t samplesPerScreen = 0;  // one of the samples-per-screen menu's entries
};

}  // namespace kov
