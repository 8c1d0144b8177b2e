#pragma once
// Code page 437 bitmap fonts, embedded so that the program needs no font file at run time.
// Each glyph is `height` bytes, one per pixel row, most significant bit leftmost.
#include <cstdint>

namespace kov {

enum class FontSize { k8x8 = 8, k8x14 = 14, k8x16 = 16 };

struct BitmapFont {
  int height;
  const std::uint8_t* glyphs;  // 256 glyphs of `height` bytes, in code page 437 order
  const std::uint8_t* Glyph(std::uint8_t code) const { return glyphs + code * height; }
};

const BitmapFont& Font(FontSize size);

}  // namespace kov
