#pragma once
// The glyph tables behind Font(). They are defined in FontGlyphs.cpp, which tools/make_fonts.py
// writes from the console fonts; this header and Fonts.cpp are kept by hand.
#include <cstddef>
#include <cstdint>

namespace kov::fonts {

// 256 glyphs each, in code page 437 order; the sizes let a test see that nothing was cut off.
extern const std::uint8_t kGlyphs8x8[];
extern const std::uint8_t kGlyphs8x14[];
extern const std::uint8_t kGlyphs8x16[];
extern const std::size_t kGlyphs8x8Bytes;
extern const std::size_t kGlyphs8x14Bytes;
extern const std::size_t kGlyphs8x16Bytes;

}  // namespace kov::fonts
