#pragma once
// The screenshot key: the screen as a kovgraph-replay shot's PNG, written into the user's
// pictures folder, never beside the recordings.
#include <ctime>
#include <filesystem>
#include <string>

#include "host/ScreenImage.h"
#include "host/ScreenshotName.h"

namespace kov {

// Writes the image into `folder` (made if missing) under the name for `when` (ScreenshotName),
// the next of the same second when that name is taken; whole or not at all. Returns the file written;
// throws std::runtime_error with the reason.
std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder, std::time_t when);

}  // namespace kov
