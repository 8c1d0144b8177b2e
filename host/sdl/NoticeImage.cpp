/*
 * Draws a single line of text as a small indexed picture with a margin round it. The text is first
 * turned into code page 437 codes, one per character, so that its length in codes is its width in
 * cells; it is then shortened to fit and drawn from the font's bitmaps.
 */
#include "host/sdl/NoticeImage.h"

#include <cstdint>

#include "host/Cp437.h"
#include "screen/fonts/Fonts.h"

namespace kov {

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kMargin = 4;

// The text's characters as code page 437 codes; what cannot be shown (or is no UTF-8) as '?'.
Text Codes(const std::string& text) {
  Text codes;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x06 ? 2
                               : (lead >> 4) == 0x0E ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    // substr stops at the end of the text, so a character cut short there is passed on as the
    // bytes that remain.
    const std::optional<Text> one = Utf8ToCp437(text.substr(at, length));
    codes.push_back(one && one->size() == 1 && (*one)[0] >= 32 ? (*one)[0] : '?');
    at += length;
  }
  return codes;
}

}  // namespace

IndexedImage NoticeImage(const std::string& text, int columns) {
  IndexedImage image;
  // Four columns are the least that leave room for one character before the three dots. The caller
  // gets an image without pixels otherwise.
  if (text.empty() || columns < 4) return image;
  Text codes = Codes(text);
  if (static_cast<int>(codes.size()) > columns) {
    // With 10 columns, a text of 15 codes keeps 7 and gains 3 dots.
    codes.resize(static_cast<std::size_t>(columns - 3));
    codes += Text(3, static_cast<std::uint8_t>('.'));
  }
  const BitmapFont& font = Font(FontSize::k8x16);
  // Three characters give 3 * 8 + 2 * 4 = 32 pixels.
  image.width = static_cast<int>(codes.size()) * kGlyphWidth + 2 * kMargin;
  image.height = font.height + 2 * kMargin;
  image.palette = StandardPalette();
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, kNoticeBackground);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint8_t* glyph = font.Glyph(codes[i]);
    for (int row = 0; row < font.height; ++row) {
      for (int dot = 0; dot < kGlyphWidth; ++dot) {
        // The highest bit is the leftmost dot. Clear bits are skipped, as the background is
        // already filled in.
        if ((glyph[row] & (0x80 >> dot)) == 0) continue;
        const int x = kMargin + static_cast<int>(i) * kGlyphWidth + dot;
        image.pixels[static_cast<std::size_t>(kMargin + row) * image.width + x] = kNoticeText;
      }
    }
  }
  return image;
}

}  // namespace kov
