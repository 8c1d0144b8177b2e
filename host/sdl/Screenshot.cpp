#include "host/sdl/Screenshot.h"

#include <stdexcept>

#include "host/PngFile.h"
#include "host/TemporaryFile.h"

namespace kov {

namespace {

// More screenshots in one second than anyone takes by hand.
constexpr int kMostSuffixes = 9999;

}  // namespace

std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder,
                                      std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
  std::filesystem::path target = folder / ScreenshotName(when);
  TemporaryFile file(target.string());
  WritePng(file, image);
  // Each name is taken in one step or not at all: two windows saving in the same second each get
  // a file of their own, and no screenshot ever replaces another file.
  for (int n = 2; !file.TakeNameIfFree(target.string()); ++n) {
    if (n > kMostSuffixes) throw std::runtime_error("every name up to " + target.filename().string() + " is taken");
    target = folder / ScreenshotName(when, n);
  }
  return target;
}

}  // namespace kov
