#pragma once
// The machine's picture scaled to the window: both screens fill one 4:3 rectangle. Sharp
// scaling is a whole-number nearest-neighbour pre-scale (the smallest that is at least the
// final size) followed by a bilinear shrink to the final size, so every source pixel keeps a
// crisp, even share of the output; whole-number scaling is the pre-scale alone. Only the output
// that depends on changed source pixels is computed again.
#include <cstdint>
#include <vector>

#include "host/ChangedArea.h"
#include "host/ScreenImage.h"

namespace kov {

enum class Scaling {
  kSharp,  // the largest 4:3 rectangle the output holds
  kWhole,  // the graphics screen at the largest whole factor that fits: pixel-perfect
};

// The rectangle the picture takes in an output of outputWidth by outputHeight pixels, centred.
// Whole-number scaling falls back to sharp scaling where not even factor 1 fits.
PixelRect PictureRect(int outputWidth, int outputHeight, Scaling scaling);

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's first size: the largest 4:3 picture that fits the usable area, never smaller
// than the 640 by 480 minimum.
WindowSize InitialWindowSize(int usableWidth, int usableHeight);
inline constexpr WindowSize kMinimumWindowSize{640, 480};

class PictureScaler {
 public:
  // The source and the target size; the tables are made again only when these change.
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
