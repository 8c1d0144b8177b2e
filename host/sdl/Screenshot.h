#pragma once
// The screenshot key: the screen as a kovgraph-replay shot's PNG, written into the user's
// pictures folder, never beside the recordings.
#include <ctime>
#include <filesystem>
#include <string>

#include "host/ScreenImage.h"

namespace kov {

// What the pictures folder is found from; empty strings for what is not set.
struct PictureFolderSources {
  std::string picturesVariable;  // XDG_PICTURES_DIR
  std::string configHome;        // XDG_CONFIG_HOME
  std::string home;              // HOME
};

PictureFolderSources PictureFolderSourcesFromEnvironment();

// The XDG pictures folder: the variable, else the entry in user-dirs.dirs, else the home folder.
std::filesystem::path PicturesFolder(const PictureFolderSources& sources);

// "kovgraph-YYYYMMDD-HHMMSS.png" for the local time `when`.
std::string ScreenshotName(std::time_t when);

// Writes the image into `folder` (made if missing) under the name for `when`, with "-2", "-3"
// ... before ".png" when that name is taken; whole or not at all. Returns the file written;
// throws std::runtime_error with the reason.
std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder, std::time_t when);

}  // namespace kov
