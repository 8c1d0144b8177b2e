#pragma once
// 8-bit indexed PNG files whose pixel values are the colour numbers and whose palette holds the
// 16 colours in force, each 6-bit intensity scaled to 8 bits; and RGB ones for blended pictures.
#include <string>

#include "host/RgbImage.h"
#include "host/ScreenImage.h"
#include "host/TemporaryFile.h"

namespace kov {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, const IndexedImage& image);
// Into a temporary file, not yet named; a failure is a FileNotWritten that names the file's
// own name, not the temporary one.
void WritePng(const TemporaryFile& file, const IndexedImage& image);
void WritePng(const TemporaryFile& file, const RgbImage& image);
// For tests and tools: the pixels and the first 16 palette entries (as 8-bit values divided back
// to 6 bits). Throws std::runtime_error when the file is not such a PNG.
IndexedImage ReadPng(const std::string& path);

}  // namespace kov
