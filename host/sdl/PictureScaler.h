#pragma once
// The machine's picture scaled to the window: both screens fill one 4:3 rectangle. Sharp
// scaling is a whole-number nearest-neighbour pre-scale (the smallest that is at least the
// final size) followed by a bilinear shrink to the final size, so every source pixel keeps a
// crisp, even share of the output. Whole-number scaling repeats each source pixel as a block of
// whole factors across and down, chosen per screen, and blends nothing. Only the output that
// depends on changed source pixels is computed again.
#include <cstdint>
#include <vector>

#include "host/ChangedArea.h"
#include "host/ScreenImage.h"

namespace kov {

enum class Scaling {
  kSharp,  // the largest 4:3 rectangle the output holds
  kWhole,  // each screen by whole factors across and down: every pixel an exact block
};

struct WholeFactors {
  int across = 0, down = 0;
  bool operator==(const WholeFactors&) const = default;
};

// The whole factors for a source of sourceWidth by sourceHeight in the output: of those that
// fit, the ones whose picture comes closest to 4:3, and of equally close ones the largest. A
// 720 by 400 text screen takes 3 across and 4 down (exactly 4:3) where that fits. {0, 0} where
// not even factor 1 fits.
WholeFactors ChooseWholeFactors(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// The rectangle the picture of a sourceWidth by sourceHeight screen takes in an output of
// outputWidth by outputHeight pixels, centred. Sharp scaling gives every screen the same 4:3
// rectangle; whole-number scaling falls back to it where not even factor 1 fits.
PixelRect PictureRect(int outputWidth, int outputHeight, Scaling scaling, int sourceWidth, int sourceHeight);

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's first size: the largest 4:3 picture that fits the usable area, never smaller
// than the minimum.
WindowSize InitialWindowSize(int usableWidth, int usableHeight);
// The smallest 4:3 picture in which the text screen's 720 columns are not shrunk: below it its
// glyphs would lose columns of dots.
inline constexpr WindowSize kMinimumWindowSize{720, 540};

class PictureScaler {
 public:
  // The source and the target size; the tables are made again only when these change. A target
  // that is a whole multiple of the source in both directions is scaled without any blending.
  void Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

  // The target area that depends on the source pixels in `changed` (source coordinates).
  PixelRect AffectedArea(PixelRect changed) const;

  // Computes the target pixels of `area` (target coordinates) from `image` as 0x00RRGGBB into
  // `target`, which addresses the area's top-left pixel; `pitch` is in pixels.
  void Scale(const IndexedImage& image, PixelRect area, std::uint32_t* target, int pitch) const;

 private:
  // One output coordinate: the two source coordinates it blends and the second one's weight,
  // in 256ths.
  struct Tap {
    int first = 0, second = 0;
    int weight = 0;
  };
  static std::vector<Tap> Taps(int source, int target);
  static void Affected(const std::vector<Tap>& taps, int from, int to, int& first, int& end);

  int sourceWidth_ = 0, sourceHeight_ = 0;
  std::vector<Tap> columns_, rows_;
};

}  // namespace kov
