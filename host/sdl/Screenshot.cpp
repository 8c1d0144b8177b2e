/*
 * Turns a screen image into a PNG named by local time, picking a free name in the folder before
 * writing through a temporary file.
 */
#include "host/sdl/Screenshot.h"

#include <stdexcept>

#include "host/PngFile.h"
#include "host/TemporaryFile.h"

namespace kov {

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
  // Cuts the four characters of ".png" so that a counter can go before it: a second picture within
  // one second ends in "-2.png".
  const std::string stem = name.substr(0, name.size() - 4);
  std::filesystem::path target = folder / name;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = folder / (stem + "-" + std::to_string(n) + ".png");
  }
  TemporaryFile file(target.string());
  WritePng(file, image);
  // Reached only when WritePng has not thrown, so a failed write never gets the final name.
  file.GiveItsName();
  return target;
}

}  // namespace kov
