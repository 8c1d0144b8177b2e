#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/fonts/FontGlyphs.h"
#include "screen/fonts/Fonts.h"

namespace kov {
namespace {

struct FontCase {
  FontSize size;
  int height;
  std::size_t tableBytes;
};

// The tables are generated; their sizes show a table that was cut short or ran long.
const FontCase kFonts[] = {
    {FontSize::k8x8, 8, fonts::kGlyphs8x8Bytes},
    {FontSize::k8x14, 14, fonts::kGlyphs8x14Bytes},
    {FontSize::k8x16, 16, fonts::kGlyphs8x16Bytes},
};

std::string Name(const FontCase& c) { return "8x" + std::to_string(c.height); }

bool Blank(const BitmapFont& font, std::uint8_t code) {
  for (int y = 0; y < font.height; ++y) {
    if (font.Glyph(code)[y] != 0) return false;
  }
  return true;
}

int Ink(std::uint8_t row) {
  int count = 0;
  for (; row != 0; row &= static_cast<std::uint8_t>(row - 1)) ++count;
  return count;
}

TEST(FontsTest, EachFontHasItsHeightAnd256GlyphsOfThatHeight) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(c.tableBytes, 256u * static_cast<std::size_t>(c.height));
    EXPECT_EQ(font.Glyph(255), font.glyphs + 255 * c.height);
  }
}

TEST(FontsTest, OnlyNothingSpaceAndNoBreakSpaceAreBlank) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    for (int code = 0; code < 256; ++code) {
      const bool shouldBeBlank = code == 0 || code == 32 || code == 255;
      EXPECT_EQ(Blank(font, static_cast<std::uint8_t>(code)), shouldBeBlank) << "code " << code;
    }
  }
}

TEST(FontsTest, PrintableAsciiCharactersAllLookDifferent) {
  // A table shifted by one code or filled with one stand-in glyph shows up as repeats.
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    for (int a = 33; a < 127; ++a) {
      for (int b = a + 1; b < 127; ++b) {
        const std::string ga(font.Glyph(static_cast<std::uint8_t>(a)),
                             font.Glyph(static_cast<std::uint8_t>(a)) + font.height);
        const std::string gb(font.Glyph(static_cast<std::uint8_t>(b)),
                             font.Glyph(static_cast<std::uint8_t>(b)) + font.height);
        EXPECT_NE(ga, gb) << "'" << static_cast<char>(a) << "' and '" << static_cast<char>(b) << "'";
      }
    }
  }
}

TEST(FontsTest, FullBlockHasEveryPixelSet) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    for (int y = 0; y < font.height; ++y) EXPECT_EQ(font.Glyph(219)[y], 0xFF) << "row " << y;
  }
}

TEST(FontsTest, BoxLinesAndCornersJoinAtTheCellEdges) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    const std::uint8_t* horizontal = font.Glyph(196);
    const std::uint8_t* vertical = font.Glyph(179);

    // 196: rows that are either empty or set across all 8 pixels, at least one of them.
    int firstLine = -1;
    int lastLine = -1;
    for (int y = 0; y < font.height; ++y) {
      EXPECT_TRUE(horizontal[y] == 0x00 || horizontal[y] == 0xFF) << "row " << y;
      if (horizontal[y] == 0xFF) {
        if (firstLine < 0) firstLine = y;
        lastLine = y;
      }
    }
    ASSERT_GE(firstLine, 0) << "196 has no full-width row";

    // 179: the same stroke on every row from top to bottom, so stacked cells join.
    const std::uint8_t stroke = vertical[0];
    ASSERT_NE(stroke, 0);
    for (int y = 0; y < font.height; ++y) EXPECT_EQ(vertical[y], stroke) << "row " << y;
    int left = 0;
    while (!(stroke & (0x80 >> left))) ++left;
    int right = 7;
    while (!(stroke & (0x80 >> right))) --right;
    const std::uint8_t toRightEdge = static_cast<std::uint8_t>(0xFF >> left);
    const std::uint8_t toLeftEdge = static_cast<std::uint8_t>(0xFF << (7 - right));

    struct Corner {
      std::uint8_t code;
      std::uint8_t reach;  // the pixels the horizontal stroke must cover on 196's rows
      bool down;           // vertical stroke runs to the bottom edge (else to the top)
    };
    const Corner corners[] = {
        {218, toRightEdge, true}, {191, toLeftEdge, true}, {192, toRightEdge, false}, {217, toLeftEdge, false}};
    for (const Corner& corner : corners) {
      SCOPED_TRACE("corner " + std::to_string(corner.code));
      const std::uint8_t* glyph = font.Glyph(corner.code);
      for (int y = firstLine; y <= lastLine; ++y) {
        EXPECT_EQ(glyph[y] & corner.reach, corner.reach) << "row " << y;
      }
      const int from = corner.down ? lastLine + 1 : 0;
      const int to = corner.down ? font.height : firstLine;
      for (int y = from; y < to; ++y) EXPECT_EQ(glyph[y], stroke) << "row " << y;
    }
  }
}

TEST(FontsTest, ArrowsPointRightAndLeft) {
  // The head of an arrow carries more ink than its shaft, so the half it points to is heavier.
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(Name(c));
    const BitmapFont& font = Font(c.size);
    const struct {
      std::uint8_t code;
      bool right;
    } arrows[] = {{26, true}, {27, false}};
    for (const auto& arrow : arrows) {
      int leftInk = 0;
      int rightInk = 0;
      for (int y = 0; y < font.height; ++y) {
        leftInk += Ink(font.Glyph(arrow.code)[y] & 0xF0);
        rightInk += Ink(font.Glyph(arrow.code)[y] & 0x0F);
      }
      if (arrow.right) {
        EXPECT_GT(rightInk, leftInk) << "code 26";
      } else {
        EXPECT_GT(leftInk, rightInk) << "code 27";
      }
    }
  }
}

}  // namespace
}  // namespace kov
