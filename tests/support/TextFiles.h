#pragma once
// Reading back what a test made: a whole file as bytes, and a text as its lines.
#include <string>
#include <vector>

namespace kov::tests {

// The file's bytes; empty when it cannot be read.
std::string ReadAll(const std::string& path);
// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace kov::tests
