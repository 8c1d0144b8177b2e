/*
 * Reads files in binary, so CR LF reaches a test unchanged, and splits text at LF.
 */
#include "tests/support/TextFiles.h"

#include <fstream>
#include <sstream>

namespace kov::tests {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // A CR before the LF stays in its line. A final LF adds no empty line, and empty text gives no
  // lines.
  return lines;
}

}  // namespace kov::tests
