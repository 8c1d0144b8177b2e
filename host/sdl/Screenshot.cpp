#include "host/sdl/Screenshot.h"

#include <stdexcept>

#include "host/PngFile.h"
#include "host/TemporaryFile.h"

namespace kov {

std::filesystem::path WriteScreenshot(const IndexedImage& image, const std::filesystem::path& folder,
                                      std::time_t when) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make " + folder.string() + ": " + error.message());
  std::filesystem::path target = folder / ScreenshotName(when);
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) target = folder / ScreenshotName(when, n);
  TemporaryFile file(target.string());
  WritePng(file, image);
  file.GiveItsName();
  return target;
}

}  // namespace kov
