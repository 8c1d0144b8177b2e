#pragma once
#include <array>
#include <cstdint>

namespace kov {

// One palette entry: red, green and blue intensities of 0 to 63, as the VGA colour registers hold.
struct Rgb6 {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb6&) const = default;
};

using Palette = std::array<Rgb6, 16>;

// The 16 standard PC colours: 0 black, 1 blue, ... 7 light grey, 8 dark grey, ... 15 white.
const Palette& StandardPalette();

// 0..63 to 0..255 as v x 255 / 63, rounded.
inline std::uint8_t To8Bit(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

}  // namespace kov
