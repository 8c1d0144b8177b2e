// Font licence: see screen/fonts/LICENSE-fonts.txt.
#include "screen/fonts/Fonts.h"

#include "screen/fonts/FontGlyphs.h"

namespace kov {

namespace {
// Each height must match its table, since Glyph steps by it: code 65 in the 8x16 font starts at
// byte 65 * 16 = 1040.
constexpr BitmapFont kFont8x8{8, fonts::kGlyphs8x8};
constexpr BitmapFont kFont8x14{14, fonts::kGlyphs8x14};
constexpr BitmapFont kFont8x16{16, fonts::kGlyphs8x16};
}  // namespace

const BitmapFont& Font(FontSize size) {
  switch (size) {
    case FontSize::k8x8: return kFont8x8;
    case FontSize::k8x16: return kFont8x16;
    // Leaves for the final return, which also serves a value outside the enumerators.
    case FontSize::k8x14: break;
  }
  return kFont8x14;
}

}  // namespace kov
