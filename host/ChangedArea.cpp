/*
 * Compares two palette images row by row and reports where they differ, either as one bounding
 * rectangle or as several smaller ones. Both functions first compare sizes, palettes and pixel
 * counts, and answer with the whole of `after` on a mismatch, because colour numbers at the same
 * offset can then not be compared. Equal rows are passed over in one comparison, so only differing
 * rows are searched by column. Nothing is kept between calls.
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
    // The row is known to differ, so both scans stop inside it without a bounds test. Differences
    // at columns 3 and 9 give 3 here and 9 from the right.
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = after.width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  // No row differed, so the default rectangle, which is Empty(), is returned.
  if (bottom < 0) return {};
  return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

std::vector<PixelRect> ChangedParts(const IndexedImage& before, const IndexedImage& after, int stripe, int gap) {
  if (before.width != after.width || before.height != after.height || before.palette != after.palette ||
      before.pixels.size() != after.pixels.size()) {
    return {PixelRect{0, 0, after.width, after.height}};
  }
  std::vector<PixelRect> parts;
  std::vector<char> changed(static_cast<std::size_t>(after.width));
  // `stripe` must be positive for the loop to advance; the last stripe may be shorter.
  for (int first = 0; first < after.height; first += stripe) {
    const int end = std::min(after.height, first + stripe);
    int top = -1, bottom = -1;
    for (int y = first; y < end; ++y) {
      const std::uint8_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
      const std::uint8_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
      if (std::equal(a, a + after.width, b)) continue;
      // The flags are cleared at a stripe's first differing row, while `top` is still negative, so
      // unchanged stripes cost no fill.
      if (top < 0) std::fill(changed.begin(), changed.end(), 0);
      if (top < 0) top = y;
      bottom = y;
      for (int x = 0; x < after.width; ++x) changed[static_cast<std::size_t>(x)] |= static_cast<char>(a[x] != b[x]);
    }
    if (top < 0) continue;
    int run = -1, last = -1;
    for (int x = 0; x < after.width; ++x) {
      if (changed[static_cast<std::size_t>(x)] == 0) continue;
      // With a gap of 32 and the last change at column 10, column 42 joins the run, while column
      // 43 leaves 32 unchanged columns between and starts another.
      if (run >= 0 && x - last > gap) {
        parts.push_back(PixelRect{run, top, last - run + 1, bottom - top + 1});
        run = -1;
      }
      if (run < 0) run = x;
      last = x;
    }
    // The last run is still open here; a stripe with a differing row has at least one flagged
    // column, so `run` is set.
    parts.push_back(PixelRect{run, top, last - run + 1, bottom - top + 1});
  }
  return parts;
}

}  // namespace kov
