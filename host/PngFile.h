#pragma once
// 8-bit indexed PNG files whose pixel values are the colour numbers and whose palette holds the
// 16 colours in force, each 6-bit intensity scaled to 8 bits.
#include <string>

#include "host/ScreenImage.h"

namespace kov {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, const IndexedImage& image);
// For tests and tools: the pixels and the first 16 palette entries (as 8-bit values divided back
// to 6 bits). Throws std::runtime_error when the file is not such a PNG.
IndexedImage ReadPng(const std::string& path);

}  // namespace kov
