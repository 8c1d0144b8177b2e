/*
 * Formats the local time to the second; an nth of 1 or less adds no number.
 */
#include "host/ScreenshotName.h"

namespace kov {

std::string ScreenshotName(std::time_t when, int nth) {
  std::tm local{};
  localtime_r(&when, &local);
  char stem[64];
  std::strftime(stem, sizeof stem, "kovgraph-%Y%m%d-%H%M%S", &local);
  return std::string(stem) + (nth > 1 ? "-" + std::to_string(nth) : std::string()) + ".png";
}

}  // namespace kov
