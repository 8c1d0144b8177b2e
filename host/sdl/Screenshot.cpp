#include "host/sdl/Screenshot.h"

#include <stdexcept>

#include "host/PngFile.h"
#include "host/TemporaryFile.h"

namespace kov {

namespace {

// More screenshots in one second than anyone takes by hand.
constexpr int kMostSuffixes = 9999;

}  // namespace

std::string ScreenshotName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char name[64];
  std::strftime(name, sizeof name, "kovgraph-%Y%m%d-%H%M%S.png", &local);
  return name;
}

std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder,
                                      std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
  const std::string name = ScreenshotName(when);
  const std::string stem = name.substr(0, name.size() - 4);
  TemporaryFile file((folder / name).string());
  WritePng(file, image);
  // Each name is taken in one step or not at all: two windows saving in the same second each get
  // a file of their own, and no screenshot ever replaces another file.
  std::filesystem::path target = folder / name;
  for (int n = 2; !file.TakeNameIfFree(target.string()); ++n) {
    if (n > kMostSuffixes) throw std::runtime_error("every name up to " + target.filename().string() + " is taken");
    target = folder / (stem + "-" + std::to_string(n) + ".png");
  }
  return target;
}

}  // namespace kov
