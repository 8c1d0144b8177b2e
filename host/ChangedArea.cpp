#include "host/ChangedArea.h"

#include <algorithm>

namespace kov {

PixelRect ChangedArea(const IndexedImage& before, const IndexedImage& after) {
  const PixelRect whole{0, 0, after.width, after.height};
  if (before.width != after.width || before.height != after.height || before.palette != after.palette ||
      before.pixels.size() != after.pixels.size()) {
    return whole;
  }
  int top = after.height, bottom = -1, left = after.width, right = -1;
  for (int y = 0; y < after.height; ++y) {
    const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
    const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
    if (std::equal(a, a + after.width, b)) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = after.width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<PixelRect> ChangedBands(const IndexedImage& before, const IndexedImage& after, int gap) {
  if (before.width != after.width || before.height != after.height || before.palette != after.palette ||
      before.pixels.size() != after.pixels.size()) {
    return {PixelRect{0, 0, after.width, after.height}};
  }
  std::vector<PixelRect> bands;
  int top = -1, bottom = -1, left = 0, right = 0;
  auto close = [&] {
    if (top >= 0) bands.push_back(PixelRect{left, top, right - left + 1, bottom - top + 1});
    top = -1;
  };
  for (int y = 0; y < after.height; ++y) {
    const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
    const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
    if (std::equal(a, a + after.width, b)) continue;
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = after.width - 1;
    while (a[last] == b[last]) --last;
    if (top >= 0 && y - bottom > gap) close();
    if (top < 0) {
      top = y;
      left = first;
      right = last;
    }
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  close();
  return bands;
}

}  // namespace kov
