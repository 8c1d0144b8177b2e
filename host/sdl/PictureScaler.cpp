/*
 * Works out where a 4:3 picture sits in an output and resamples 16-colour images into it. The free
 * functions choose the rectangle or the window size. PictureScaler turns a source and a target
 * size into two tables, one per axis, that name the source pixels each output pixel mixes.
 * Configure builds the tables and has to run before AffectedArea, which looks changed source
 * pixels up in them, and before Scale, which fills an output area from them.
 */
#include "host/sdl/PictureScaler.h"

#include <algorithm>
#include <cmath>

#include "screen/Canvas.h"

namespace kov {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

PixelRect Centred(int outputWidth, int outputHeight, int width, int height) {
  return PixelRect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

WholeFactors ChooseWholeFactors(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return {};
  // If either quotient is 0 the loops find no pair and {0, 0} is returned, so across and down are
  // zero together and PictureRect needs to test only one of them.
  const int mostAcross = outputWidth / sourceWidth;
  const int mostDown = outputHeight / sourceHeight;
  WholeFactors best;
  double bestDistance = 0;
  long long bestArea = 0;
  for (int down = 1; down <= mostDown; ++down) {
    for (int across = 1; across <= mostAcross; ++across) {
      const double shape = static_cast<double>(sourceWidth) * across / (static_cast<double>(sourceHeight) * down);
      // Measured as a ratio, so that too wide and too narrow by the same factor are as far off.
      const double distance = std::abs(std::log(shape * kAspectHeight / kAspectWidth));
      const long long area = static_cast<long long>(sourceWidth) * across * sourceHeight * down;
      // The tolerance lets equal shapes tie despite rounding in the logarithm, so that the area
      // decides. For 640 by 480 in 1920 by 1080, factors 1 by 1 and 2 by 2 are both exactly 4:3,
      // and 2 by 2 wins as the larger.
      const bool closer = distance < bestDistance - 1e-9;
      const bool asCloseAndLarger = std::abs(distance - bestDistance) <= 1e-9 && area > bestArea;
      // The first pair is taken unseen: bestDistance starts at 0, which no later pair could beat.
      if (best.across == 0 || closer || asCloseAndLarger) {
        best = WholeFactors{across, down};
        bestDistance = distance;
        bestArea = area;
      }
    }
  }
  return best;
}

PixelRect PictureRect(int outputWidth, int outputHeight, Scaling scaling, int sourceWidth, int sourceHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {};
  if (scaling == Scaling::kWhole) {
    const WholeFactors factors = ChooseWholeFactors(sourceWidth, sourceHeight, outputWidth, outputHeight);
    if (factors.across >= 1) {
      return Centred(outputWidth, outputHeight, sourceWidth * factors.across, sourceHeight * factors.down);
    }
  }
  // The full width is tried first, then the full height if that came out too tall: 1920 by 1080
  // would need 1440 rows, so the picture becomes 1440 by 1080, starting at x = 240.
  int width = outputWidth;
  int height = width * kAspectHeight / kAspectWidth;
  if (height > outputHeight) {
    height = outputHeight;
    width = height * kAspectWidth / kAspectHeight;
  }
  // Integer division can bring a side to 0, as 1 * 3 / 4 does for an output one pixel wide.
  return Centred(outputWidth, outputHeight, std::max(width, 1), std::max(height, 1));
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight) {
  const PixelRect fit = PictureRect(usableWidth, usableHeight, Scaling::kSharp, Canvas::kWidth, Canvas::kHeight);
  // One side too small is enough: 1280 by 500 holds a picture of 666 by 500, so the minimum is
  // returned, although it is taller than the usable area.
  if (fit.width < kMinimumWindowSize.width || fit.height < kMinimumWindowSize.height) return kMinimumWindowSize;
  return WindowSize{fit.width, fit.height};
}

std::vector<PictureScaler::Tap> PictureScaler::Taps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  // The pre-scale factor is target / source rounded up, so prescaled is never below target. With
  // source 2 and target 3 the factor is 2 and the centres fall at 0.17, 1.5 and 2.83: the outer
  // pixels stay pure, the middle one mixes both sources half and half (weight 128).
  const int factor = std::max(1, (target + source - 1) / source);
  const int prescaled = source * factor;
  for (int x = 0; x < target; ++x) {
    // The centre of output pixel x in the pre-scaled picture, counted in that picture's pixels.
    const double at = (x + 0.5) * prescaled / target - 0.5;
    int left = static_cast<int>(std::floor(at));
    double fraction = at - left;
    if (left < 0) {
      left = 0;
      fraction = 0;
    }
    // The last pre-scaled pixel has no right neighbour, so it is taken alone.
    if (left >= prescaled - 1) {
      left = prescaled - 1;
      fraction = 0;
    }
    Tap& tap = taps[static_cast<std::size_t>(x)];
    // Dividing by the factor leads back to source pixels; two neighbours inside one source pixel's
    // block need no blending.
    tap.first = left / factor;
    tap.second = std::min(left + 1, prescaled - 1) / factor;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround(fraction * 256));
    // A weight rounded to 0 drops the second source pixel, so that Affected does not count a
    // dependence that has no effect.
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

void PictureScaler::Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
  // The table lengths double as the remembered target size.
  if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ &&
      targetWidth == static_cast<int>(columns_.size()) && targetHeight == static_cast<int>(rows_.size())) {
    return;
  }
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  columns_ = sourceWidth > 0 && targetWidth > 0 ? Taps(sourceWidth, targetWidth) : std::vector<Tap>{};
  rows_ = sourceHeight > 0 && targetHeight > 0 ? Taps(sourceHeight, targetHeight) : std::vector<Tap>{};
}

// Gives the half-open range [first, end) of outputs that read source pixels from `from` up to but
// not including `to`. The taps rise along the axis, so the hits are one unbroken run; without a
// hit, end stays 0 and AffectedArea returns an empty area.
void PictureScaler::Affected(const std::vector<Tap>& taps, int from, int to, int& first, int& end) {
  first = static_cast<int>(taps.size());
  end = 0;
  for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
    const Tap& tap = taps[static_cast<std::size_t>(i)];
    if (tap.second < from || tap.first >= to) continue;
    first = std::min(first, i);
    end = i + 1;
  }
}

PixelRect PictureScaler::AffectedArea(PixelRect changed) const {
  if (changed.Empty()) return {};
  int left = 0, right = 0, top = 0, bottom = 0;
  Affected(columns_, changed.x, changed.x + changed.width, left, right);
  Affected(rows_, changed.y, changed.y + changed.height, top, bottom);
  if (right <= left || bottom <= top) return {};
  return PixelRect{left, top, right - left, bottom - top};
}

void PictureScaler::Scale(const IndexedImage& image, PixelRect area, std::uint32_t* target, int pitch) const {
  // An image of another size than the configured one would be read at wrong offsets, so the target
  // is left untouched. That `area` lies inside the tables is up to the caller.
  if (area.Empty() || image.width != sourceWidth_ || image.height != sourceHeight_) return;
  std::uint32_t red[16], green[16], blue[16], whole[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6& c = image.palette[static_cast<std::size_t>(i)];
    red[i] = To8Bit(c.red);
    green[i] = To8Bit(c.green);
    blue[i] = To8Bit(c.blue);
    whole[i] = (red[i] << 16) | (green[i] << 8) | blue[i];
  }
  // Each output pixel blends (in 256ths) two source columns of two source rows; where all four
  // are one colour the blend is that colour, and a row whose taps equal the one above is that
  // row again: whole-number factors never blend at all, and large even areas cost a store a
  // pixel. No buffer of its own, so that nothing is made for a frame.
  const Tap* columns = columns_.data() + area.x;
  const Tap* previous = nullptr;
  const std::uint32_t* previousOut = nullptr;
  for (int y = 0; y < area.height; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(area.y + y)];
    std::uint32_t* out = target + static_cast<std::size_t>(y) * pitch;
    // The comparison is with the last row computed, not the last copied; both hold the same
    // pixels.
    if (previous != nullptr && previous->first == row.first && previous->second == row.second &&
        previous->weight == row.weight) {
      std::copy(previousOut, previousOut + area.width, out);
      continue;
    }
    previous = &row;
    previousOut = out;
    const std::uint8_t* upper = image.pixels.data() + static_cast<std::size_t>(row.first) * image.width;
    const std::uint8_t* lower = image.pixels.data() + static_cast<std::size_t>(row.second) * image.width;
    const auto keepY = static_cast<std::uint32_t>(256 - row.weight);
    const auto weightY = static_cast<std::uint32_t>(row.weight);
    for (int x = 0; x < area.width; ++x) {
      const Tap& column = columns[x];
      // The mask keeps the index within the 16 palette entries converted above.
      const unsigned a = upper[column.first] & 0x0Fu, b = upper[column.second] & 0x0Fu;
      const unsigned c = lower[column.first] & 0x0Fu, d = lower[column.second] & 0x0Fu;
      if (a == b && a == c && a == d) {
        out[x] = whole[a];
        continue;
      }
      const auto keepX = static_cast<std::uint32_t>(256 - column.weight);
      const auto weightX = static_cast<std::uint32_t>(column.weight);
      auto blend = [&](const std::uint32_t* channel) {
        // The weights of each axis add up to 256, so the sum is scaled by 65536 and 32768 rounds
        // it to nearest. The largest, 255 * 65536 + 32768, still fits 32 bits.
        const std::uint32_t above = channel[a] * keepX + channel[b] * weightX;
        const std::uint32_t below = channel[c] * keepX + channel[d] * weightX;
        return (above * keepY + below * weightY + 32768) >> 16;
      };
      out[x] = (blend(red) << 16) | (blend(green) << 8) | blend(blue);
    }
  }
}

}  // namespace kov
