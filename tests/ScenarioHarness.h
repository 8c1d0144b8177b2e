#pragma once
// Runs kovgraph-replay in-process on a script, in a fresh temporary directory that serves as the
// program's current directory, and reads back the events and shots it wrote.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/ScreenImage.h"
#include "screen/Text.h"

namespace kov::testing {

struct Shot {
  int mode = 0;
  int cursorRow = 0, cursorColumn = 0;
  bool cursorShown = false;
  std::vector<Text> rows;                         // mode 0: 25 rows of 80 codes
  std::vector<std::vector<std::uint8_t>> attributes;  // mode 0: 25 rows of 80 attributes
  std::vector<std::string> paletteEntries;        // mode 12: "R,G,B" x 16
  std::vector<std::string> drawn;                 // mode 12: the "text ..." and "print ..." lines
  IndexedImage image;

  std::uint8_t Code(int row, int column) const { return static_cast<std::uint8_t>(rows[row - 1][column - 1]); }
  std::uint8_t Attr(int row, int column) const { return attributes[row - 1][column - 1]; }
  // `length` codes from (row, column).
  Text TextAt(int row, int column, int length) const { return rows[row - 1].substr(column - 1, length); }
  // True when every cell of the rectangle has this attribute.
  bool AllAttr(int top, int left, int bottom, int right, std::uint8_t attribute) const;
  bool AllCode(int top, int left, int bottom, int right, std::uint8_t code) const;
  std::uint8_t Pixel(int x, int y) const { return image.pixels[y * image.width + x]; }
};

struct ScenarioResult {
  int status = -1;
  std::vector<std::string> events;  // the lines written on standard output
  std::string errors;
  std::map<std::string, Shot> shots;

  const Shot& shot(const std::string& name) const;
  bool HasEvent(const std::string& line) const;
  int Count(const std::string& line) const;
};

class Scenario {
 public:
  Scenario();
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // A file in the program's current directory.
  void AddFile(const std::string& name, const std::string& bytes);
  ScenarioResult Run(const std::string& script, bool noVga = false);
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
  std::string previousDirectory_;
};

// Data lines joined with CR LF, as the logger writes them.
std::string CrLfLines(const std::vector<std::string>& lines);

// A header field whose value starts at character 35, after its label.
inline std::string LabelledField(const std::string& label, const std::string& value) {
  return label + std::string(34 - label.size(), ' ') + value;
}

}  // namespace kov::testing
