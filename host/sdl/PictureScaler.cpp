/*
 * Places a 4:3 picture in an output area and scales a 16-colour image to it. PictureRect picks the
 * place, using whole factors or the largest 4:3 rectangle. Configure then works out one Tap for
 * each output column and row, naming the two source pixels to blend and their weight. Scale
 * applies these taps, and AffectedArea searches the same taps to find which output pixels a
 * changed part of the source reaches. Configure has to come before both, with the sizes that are
 * in use.
 */
#include "host/sdl/PictureScaler.h"

#include <algorithm>
#include <cmath>

#include "screen/Canvas.h"

namespace kov {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

// When the space left over is odd, the division rounds down and the extra pixel goes to the right
// or the bottom.
PixelRect Centred(int outputWidth, int outputHeight, int width, int height) {
  return PixelRect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

// Tries each pair of factors that fits and keeps the one whose shape is nearest to 4:3. For a 640
// by 350 source in 1920 by 1080, both factors can reach 3; 2 across and 3 down gives 1280 by 1050,
// a shape of about 1.22, which is nearer than any other pair. When the source does not fit even
// once, the result keeps across at 0.
WholeFactors ChooseWholeFactors(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return {};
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
      // Pairs such as 1 by 1 and 2 by 2 have the same shape, but rounding may make their distances
      // differ slightly. The margin treats them as equal, so that the larger area decides.
      const bool closer = distance < bestDistance - 1e-9;
      const bool asCloseAndLarger = std::abs(distance - bestDistance) <= 1e-9 && area > bestArea;
      // While across is 0 there is no candidate yet, and bestDistance means nothing, so the first
      // pair is taken as it is.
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
    // If the source is larger than the output, no whole factor fits and the 4:3 fit below is used
    // instead.
    if (factors.across >= 1) {
      return Centred(outputWidth, outputHeight, sourceWidth * factors.across, sourceHeight * factors.down);
    }
  }
  int width = outputWidth;
  // The full width is tried first. For 1920 by 1080 that needs a height of 1440, which is too
  // much, so the height becomes 1080 and the width 1440, placed at x = 240.
  int height = width * kAspectHeight / kAspectWidth;
  if (height > outputHeight) {
    height = outputHeight;
    width = height * kAspectWidth / kAspectHeight;
  }
  // In a tiny output the division can reach 0, as with 1 by 1, where 1 * 3 / 4 is 0. The picture
  // keeps at least one pixel each way.
  return Centred(outputWidth, outputHeight, std::max(width, 1), std::max(height, 1));
}

WindowSize InitialWindowSize(int usableWidth, int usableHeight) {
  const PixelRect fit = PictureRect(usableWidth, usableHeight, Scaling::kSharp, Canvas::kWidth, Canvas::kHeight);
  // The minimum wins even when it is larger than the usable area.
  if (fit.width < kMinimumWindowSize.width || fit.height < kMinimumWindowSize.height) return kMinimumWindowSize;
  return WindowSize{fit.width, fit.height};
}

// Works as if the source were first enlarged by a whole factor and then blended down to the
// target, so blending happens just where an output pixel straddles two source pixels. For source 2
// and target 3 the factor is 2: the outer pixels take source pixels 0 and 1 unblended, and the
// middle one lies at 1.5 and takes both with weight 128. The source must be above 0, which
// Configure sees to.
std::vector<PictureScaler::Tap> PictureScaler::Taps(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  // Rounded up, so the enlarged picture is never smaller than the target.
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
    if (left >= prescaled - 1) {
      left = prescaled - 1;
      fraction = 0;
    }
    Tap& tap = taps[static_cast<std::size_t>(x)];
    tap.first = left / factor;
    tap.second = std::min(left + 1, prescaled - 1) / factor;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround(fraction * 256));
    // A second pixel with no weight is dropped, so that Affected does not count this output pixel
    // when that source pixel changes.
    if (tap.weight == 0) tap.second = tap.first;
  }
  return taps;
}

void PictureScaler::Configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
  // The target size is not stored separately: the lengths of the two tables stand for it.
  if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ &&
      targetWidth == static_cast<int>(columns_.size()) && targetHeight == static_cast<int>(rows_.size())) {
    return;
  }
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  columns_ = sourceWidth > 0 && targetWidth > 0 ? Taps(sourceWidth, targetWidth) : std::vector<Tap>{};
  rows_ = sourceHeight > 0 && targetHeight > 0 ? Taps(sourceHeight, targetHeight) : std::vector<Tap>{};
}

// Gives the output range [first, end) whose taps read a source pixel in [from, to). With source 2
// and target 3, a change to source pixel 1 gives first 1 and end 3. When nothing is reached, end
// stays 0, which AffectedArea takes as empty.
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

// target is where the area's own top left pixel goes, and pitch counts 32-bit pixels, not bytes.
// The area must lie within the configured target, because its coordinates index the tap tables. An
// image of another size than the configured one leaves target as it was.
void PictureScaler::Scale(const IndexedImage& image, PixelRect area, std::uint32_t* target, int pitch) const {
  if (area.Empty() || image.width != sourceWidth_ || image.height != sourceHeight_) return;
  struct Channels {
    std::uint16_t red, green, blue;
  };
  Channels colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb6& c = image.palette[static_cast<std::size_t>(i)];
    colours[i] = {To8Bit(c.red), To8Bit(c.green), To8Bit(c.blue)};
  }
  // The source rows the area reads, each blended along the row once (in 256ths).
  const int firstRow = rows_[static_cast<std::size_t>(area.y)].first;
  // Taps never step back from top to bottom, so the first and last output rows of the area bound
  // the source rows that are needed.
  const int lastRow = rows_[static_cast<std::size_t>(area.y + area.height - 1)].second;
  std::vector<Channels> across(static_cast<std::size_t>(lastRow - firstRow + 1) * area.width);
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(row) * image.width;
    Channels* out = across.data() + static_cast<std::size_t>(row - firstRow) * area.width;
    for (int x = 0; x < area.width; ++x) {
      const Tap& tap = columns_[static_cast<std::size_t>(area.x + x)];
      // The mask keeps the index within the 16 entries of colours.
      const Channels& a = colours[in[tap.first] & 0x0F];
      const Channels& b = colours[in[tap.second] & 0x0F];
      const int keep = 256 - tap.weight;
      // The sum is not divided yet: its maximum, 255 * 256 = 65280, still fits in 16 bits, so
      // nothing is rounded before the second blend.
      out[x] = {static_cast<std::uint16_t>(a.red * keep + b.red * tap.weight),
                static_cast<std::uint16_t>(a.green * keep + b.green * tap.weight),
                static_cast<std::uint16_t>(a.blue * keep + b.blue * tap.weight)};
    }
  }
  for (int y = 0; y < area.height; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(area.y + y)];
    const Channels* upper = across.data() + static_cast<std::size_t>(tap.first - firstRow) * area.width;
    const Channels* lower = across.data() + static_cast<std::size_t>(tap.second - firstRow) * area.width;
    std::uint32_t* out = target + static_cast<std::size_t>(y) * pitch;
    const std::uint32_t keep = static_cast<std::uint32_t>(256 - tap.weight);
    const std::uint32_t weight = static_cast<std::uint32_t>(tap.weight);
    for (int x = 0; x < area.width; ++x) {
      // Both blends together scale by 256 * 256 = 65536, which the shift removes; adding half of
      // that first rounds to the nearest value. The largest sum, 65280 * 256 + 32768, fits in 32
      // bits and comes back as 255.
      const std::uint32_t red = (upper[x].red * keep + lower[x].red * weight + 32768) >> 16;
      const std::uint32_t green = (upper[x].green * keep + lower[x].green * weight + 32768) >> 16;
      const std::uint32_t blue = (upper[x].blue * keep + lower[x].blue * weight + 32768) >> 16;
      out[x] = (red << 16) | (green << 8) | blue;
    }
  }
}

}  // namespace kov
