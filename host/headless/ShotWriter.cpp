/*
 * Writes one shot of the display as a text file and a picture. PutShotText produces the text
 * through any type that has += for strings and characters, so ShotText can collect it in memory
 * while PrepareShot sends it to a file in blocks. PrepareShot is the one step that reads the
 * display; EncodeShot and NameShot work from the PreparedShot alone and must follow in that order.
 */
#include "host/headless/ShotWriter.h"

#include <array>
#include <cstring>
#include <string_view>

#include "host/Cp437.h"
#include "host/PngFile.h"
#include "host/ScreenImage.h"
#include "host/ScreenText.h"
#include "host/TemporaryFile.h"

namespace kov {

namespace {

// The UTF-8 form of each code, made once: a graphics text can be as long as a data file's field.
const std::array<std::string, 256>& Utf8Codes() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> codes;
    // The loop counter is an int because an 8-bit one would never reach 256 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code) codes[code] = Cp437ToUtf8(Text(1, static_cast<char>(code)));
    return codes;
  }();
  return table;
}

template <class Out>
void PutJsonString(Out& out, const Text& text) {
  const std::array<std::string, 256>& utf8 = Utf8Codes();
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t code = CodeAt(text, i);
    // A quote or backslash gets a backslash before it, so the text a"b is put as "a\"b". The test
    // is on the code, before the change to UTF-8.
    if (code == '"' || code == '\\') out += '\\';
    out += std::string_view(utf8[code]);
  }
  out += '"';
}

template <class Out>
void PutCursorLine(Out& out, const Display& display) {
  out += "cursor " + std::to_string(display.cursor.row) + " " + std::to_string(display.cursor.column) +
         (display.cursor.visible ? " shown" : " hidden") + "\n";
}

// The text of a shot, put piece by piece into `out` (a string, or a file being written), so
// that no long text is ever held in a second whole copy.
template <class Out>
void PutShotText(Out& out, const Display& display) {
  out += "mode " + std::to_string(display.mode) + "\n";
  // A graphics screen is described by its palette and the texts drawn on it, in the order they are
  // held; it returns before the rows and attributes, which belong to text modes.
  if (display.mode == kGraphicsMode) {
    out += "palette";
    for (const Rgb6& c : display.canvas.CurrentPalette()) {
      out += " " + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }
    out += "\n";
    PutCursorLine(out, display);
    for (const DrawnText& t : display.drawnTexts) {
      if (t.kind == DrawnText::Kind::kKit) {
        out += "text " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.foreground) + " " +
               std::to_string(t.background) + " " + std::to_string(t.mode) + " " + std::to_string(t.fontHeight) + " ";
      } else {
        out += "print " + std::to_string(t.row) + " " + std::to_string(t.column) + " " + std::to_string(t.foreground) +
               " ";
      }
      PutJsonString(out, t.text.text());
      out += "\n";
    }
    return;
  }
  PutCursorLine(out, display);
  for (int row = 1; row <= 25; ++row) out += TextRow(display, row) + "\n";
  out += "attributes\n";
  static const char kHex[] = "0123456789ABCDEF";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= Display::kColumns; ++column) {
      std::uint8_t a = display.At(row, column).attribute;
      // High half first, two digits a cell with no gap: attribute 0x1F is put as "1F".
      out += kHex[a >> 4];
      out += kHex[a & 15];
    }
    out += "\n";
  }
}

// Gathers what is put into blocks and writes each block as it fills.
class BlockWriter {
 public:
  // The file is held by reference and must outlive the writer.
  explicit BlockWriter(TemporaryFile& file) : file_(file) { block_.reserve(kBlock); }
  BlockWriter& operator+=(std::string_view text) {
    block_ += text;
    // A piece is added whole before the size is tested, so a block can be longer than kBlock and
    // no piece is ever split.
    if (block_.size() >= kBlock) Flush();
    return *this;
  }
  BlockWriter& operator+=(char c) { return *this += std::string_view(&c, 1); }
  // There is no flush on destruction: whoever uses the writer must call this after the last piece,
  // or the end of the text is lost.
  void Flush() {
    file_.WriteAll(block_);
    block_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  TemporaryFile& file_;
  std::string block_;
};

}  // namespace

std::string ShotText(const Display& display) {
  std::string out;
  PutShotText(out, display);
  return out;
}

PreparedShot PrepareShot(const Display& display, const std::string& directory, const std::string& name) {
  const std::string base = directory.empty() ? name : directory + "/" + name;
  PreparedShot shot;
  // The shot owns its temporary files from here on, so an exception in a later step destroys them
  // along with it.
  shot.text = std::make_unique<TemporaryFile>(base + ".txt");
  BlockWriter writer(*shot.text);
  PutShotText(writer, display);
  writer.Flush();
  shot.png = std::make_unique<TemporaryFile>(base + ".png");
  // Drawn now, so that the display may change before the picture is encoded.
  shot.picture = RenderScreen(display);
  return shot;
}

// Touches only the shot passed in, which is what lets different shots be encoded on different
// threads.
void EncodeShot(PreparedShot& shot) { WritePng(*shot.png, shot.picture); }

void NameShot(PreparedShot& shot) { GiveBothTheirNames(*shot.text, *shot.png); }

void WriteShot(const Display& display, const std::string& directory, const std::string& name) {
  PreparedShot shot = PrepareShot(display, directory, name);
  EncodeShot(shot);
  NameShot(shot);
}

}  // namespace kov
