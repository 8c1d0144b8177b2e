#pragma once
// The one table every menu is run on: four parallel lists, entries 1 to 20 (entry 0 unused).
// Each caller writes the entries of its menu before it runs BarMenu.
#include <array>
#include <cstdint>

#include "screen/Text.h"

namespace kov {

constexpr int kMenuTableTop = 20;

using MenuTexts = std::array<Text, kMenuTableTop + 1>;
using MenuPositions = std::array<std::int16_t, kMenuTableTop + 1>;

struct MenuTable {
  MenuTexts labels;
  MenuPositions rows{};
  MenuPositions columns{};
  MenuTexts helpTexts;

  void Set(int entry, const Text& label, std::int16_t row, std::int16_t column, const Text& help) {
    labels[entry] = label;
    rows[entry] = row;
    columns[entry] = column;
    helpTexts[entry] = help;
  }
};

}  // namespace kov
