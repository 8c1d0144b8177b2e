#pragma once
// The screenshot key: the screen as a kovgraph-replay shot's PNG, written into the user's
// pictures folder, never beside the recordings.
#include <ctime>
#include <filesystem>
#include <string>

#include "host/ScreenImage.h"

namespace kov {

// "kovgraph-YYYYMMDD-HHMMSS.png" for the local time `when`.
std::string ScreenshotName(std::time_t when);

// Writes the image into `folder` (made if missing) under the name for `when`, with "-2", "-3"
// ... before ".png" when that name is taken; whole or not at all. Returns the file written;
// throws std::runtime_error with the reason.
std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder, std::time_t when);

}  // namespace kov
