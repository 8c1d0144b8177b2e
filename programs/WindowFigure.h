#pragma once
// What the window's figure keys write: a PDF figure of the recording shown (the window shown, or
// all of it) into the pictures folder, named like the screenshots beside it.
#include <ctime>
#include <filesystem>
#include <string>

#include "host/sdl/FigureKeys.h"

namespace kov {

// "kovgraph-STEM-YYYYMMDD-HHMMSS.pdf" for the recording STEM.KOV and the local time `when`.
std::string WindowFigureName(const std::string& dataFilePath, std::time_t when);

// Writes the figure into `folder` (made if missing) under the name for `when`, with "-2", "-3"
// ... before ".pdf" when that name is taken; whole or not at all. Returns the file written;
// throws std::runtime_error with the reason (a recording that cannot be read: its cause).
std::filesystem::path WriteWindowFigure(const FigureAsk& ask, const std::filesystem::path& folder, std::time_t when);

}  // namespace kov
