/*
 * Narrows a rectangle around the differing pixels of two images row by row; identical images give
 * the empty one.
 */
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
    // The rows are known to differ here, so both unbounded scans stop inside the row.
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = after.width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  // Edges are inclusive: differences in columns 3 to 5 give left 3 and width 3.
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace kov
