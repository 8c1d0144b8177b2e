#include "host/headless/ShotWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "host/PngFile.h"
#include "host/ScreenImage.h"
#include "host/Cp437.h"

namespace kov {

namespace {

std::string JsonString(const Text& text) {
  std::string out = "\"";
  for (char c : Cp437ToUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string CursorLine(const Display& display) {
  return "cursor " + std::to_string(display.cursor.row) + " " + std::to_string(display.cursor.column) +
         (display.cursor.visible ? " shown" : " hidden") + "\n";
}

}  // namespace

std::string ShotText(const Display& display) {
  std::string out = "mode " + std::to_string(display.mode) + "\n";
  if (display.mode == 12) {
    out += "palette";
    for (const Rgb6& c : display.canvas.CurrentPalette()) {
      out += " " + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }
    out += "\n" + CursorLine(display);
    for (const DrawnText& t : display.drawnTexts) {
      if (t.kind == DrawnText::Kind::kKit) {
        out += "text " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.foreground) + " " +
               std::to_string(t.background) + " " + std::to_string(t.mode) + " " + std::to_string(t.fontHeight) +
               " " + JsonString(t.text) + "\n";
      } else {
        out += "print " + std::to_string(t.row) + " " + std::to_string(t.column) + " " +
               std::to_string(t.foreground) + " " + JsonString(t.text) + "\n";
      }
    }
    return out;
  }
  out += CursorLine(display);
  for (int row = 1; row <= 25; ++row) {
    Text codes;
    for (int column = 1; column <= Display::kColumns; ++column) codes += static_cast<char>(display.At(row, column).code);
    out += Cp437ToUtf8(codes) + "\n";
  }
  out += "attributes\n";
  static const char kHex[] = "0123456789ABCDEF";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= Display::kColumns; ++column) {
      std::uint8_t a = display.At(row, column).attribute;
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += "\n";
  }
  return out;
}

void WriteShot(const Display& display, const std::string& directory, const std::string& name) {
  std::string base = directory.empty() ? name : directory + "/" + name;
  std::ofstream text(base + ".txt", std::ios::binary | std::ios::trunc);
  text << ShotText(display);
  text.close();
  if (!text) throw std::runtime_error("cannot write " + base + ".txt");
  WritePng(base + ".png", RenderScreen(display));
}

}  // namespace kov
