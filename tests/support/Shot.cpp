/*
 * Loads a shot from its text file and its PNG into memory and offers its cells to the checks.
 * ReadShot walks the text lines with one running index, so the order of its steps is the order of
 * the file: mode, palette in mode 12, cursor, then cells or drawn lines. The cell readers refer to
 * the Shot they are given and must not outlive it.
 */
#include "tests/support/Shot.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "host/Cp437.h"
#include "host/PngFile.h"
#include "tests/support/CellChecks.h"
#include "tests/support/TextFiles.h"

namespace kov::tests {
namespace {}  // namespace

::testing::AssertionResult Shot::AllAttr(int top, int left, int bottom, int right, std::uint8_t attribute) const {
  return EveryAttributeIs(ShotAttributes(*this), {top, left, bottom, right}, attribute);
}

::testing::AssertionResult Shot::AllCode(int top, int left, int bottom, int right, std::uint8_t code) const {
  return EveryCodeIs(ShotCodes(*this), {top, left, bottom, right}, code);
}

std::function<std::uint8_t(int, int)> ShotCodes(const Shot& shot) {
  return [&shot](int r, int c) {
    // Rows and columns count from 1. Row 0 wraps to a huge index, which at() rejects like any
    // other cell off the screen. The outer cast keeps codes above 127 positive where char is
    // signed.
    return static_cast<std::uint8_t>(shot.rows.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1)));
  };
}

std::function<std::uint8_t(int, int)> ShotAttributes(const Shot& shot) {
  return [&shot](int r, int c) {
    return shot.attributes.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1));
  };
}

Shot ReadShot(const std::string& base) {
  Shot shot;
  std::vector<std::string> lines = Lines(ReadAll(base + ".txt"));
  if (lines.size() < 2) throw std::runtime_error("short shot " + base);
  std::size_t i = 0;
  shot.mode = std::stoi(lines[i++].substr(5));
  // Only mode 12 has a palette line, so the cursor line is the second or the third.
  if (shot.mode == 12) {
    std::istringstream palette(lines[i++].substr(8));
    std::string entry;
    while (palette >> entry) shot.paletteEntries.push_back(entry);
  }
  {
    std::istringstream cursor(lines[i++].substr(7));
    std::string visibility;
    cursor >> shot.cursorRow >> shot.cursorColumn >> visibility;
    shot.cursorShown = visibility == "shown";
  }
  if (shot.mode == 0) {
    for (int row = 0; row < 25; ++row) {
      // The file holds UTF-8, where one character may take several bytes; converting back gives
      // one code per cell, so columns can be used as indexes.
      std::optional<Text> codes = Utf8ToCp437(lines.at(i++));
      if (!codes) throw std::runtime_error("undecodable row in " + base);
      shot.rows.push_back(*codes);
    }
    ++i;  // "attributes"
    for (int row = 0; row < 25; ++row) {
      const std::string& hex = lines.at(i++);
      std::vector<std::uint8_t> attributes;
      // Two hex digits make one attribute: "0A70" gives 0x0A and 0x70. A single digit left at the
      // end is ignored.
      for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
        attributes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
      }
      shot.attributes.push_back(attributes);
    }
  } else {
    // Outside mode 0, rows and attributes stay empty, so the cell checks apply to text shots only.
    for (; i < lines.size(); ++i) {
      if (!lines[i].empty()) shot.drawn.push_back(lines[i]);
    }
  }
  shot.image = ReadPng(base + ".png");
  return shot;
}

}  // namespace kov::tests
