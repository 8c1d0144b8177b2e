#include "programs/thumbnailer/AreaShrink.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kov {

namespace {

// Each output coordinate's share of the source: source pixels [first, first + count) with the
// length each overlaps the output pixel, kept side by side in `weights` from `offset` on.
// Coordinates are counted in units of 1/(source * target), so that every overlap is a whole
// number and the weights of one output pixel add up to `source`.
struct Spans {
  struct Span {
    int first = 0;
    int count = 0;
    std::size_t offset = 0;
  };
  std::vector<Span> spans;
  std::vector<std::uint32_t> weights;
  int longest = 0;
};

Spans SpansOf(int source, int target) {
  Spans all;
  all.spans.resize(static_cast<std::size_t>(target));
  for (int o = 0; o < target; ++o) {
    const long long from = static_cast<long long>(o) * source;  // in units of 1/target of a source pixel
    const long long to = from + source;
    Spans::Span& span = all.spans[static_cast<std::size_t>(o)];
    span.first = static_cast<int>(from / target);
    span.offset = all.weights.size();
    for (long long s = span.first; s * target < to; ++s) {
      const long long overlap = std::min(to, (s + 1) * target) - std::max(from, s * target);
      all.weights.push_back(static_cast<std::uint32_t>(overlap));
      ++span.count;
    }
    all.longest = std::max(all.longest, span.count);
  }
  return all;
}

// round(sum / total) as (sum + total / 2) / total, without a division each: a quotient from
// the reciprocal, then put right where its rounding missed by one.
class RoundedQuotient {
 public:
  explicit RoundedQuotient(std::uint64_t total)
      : total_(static_cast<std::int64_t>(total)), reciprocal_(1.0 / static_cast<double>(total)) {}
  // Signed conversions: one instruction each way, where unsigned ones take several.
  std::uint64_t operator()(std::uint64_t sum) const {
    const auto n = static_cast<std::int64_t>(sum + total_ / 2);
    auto q = static_cast<std::int64_t>(static_cast<double>(n) * reciprocal_);
    if (q * total_ > n) --q;
    if ((q + 1) * total_ <= n) ++q;
    return static_cast<std::uint64_t>(q);
  }

 private:
  std::int64_t total_;
  double reciprocal_;
};

// The shrink with sums of type Sum, wide enough for 255 x the image's area.
template <class Sum>
RgbImage Shrink(const IndexedImage& image, int width, int height) {
  std::array<std::array<Sum, 3>, 16> colours{};
  std::array<std::array<Sum, 3>, 16> wholeColumns{};  // a column's sum where its pixels are one colour
  for (std::size_t i = 0; i < 16; ++i) {
    colours[i] = {To8Bit(image.palette[i].red), To8Bit(image.palette[i].green), To8Bit(image.palette[i].blue)};
    for (std::size_t c = 0; c < 3; ++c) wholeColumns[i][c] = colours[i][c] * static_cast<Sum>(image.width);
  }
  const Spans columns = SpansOf(image.width, width);
  const Spans rows = SpansOf(image.height, height);
  const std::size_t rowValues = static_cast<std::size_t>(width) * 3;

  // Source rows averaged across (weights summing to image.width per output column), made as the
  // output rows reach them and kept only while a later output row may still read them: each
  // output row reads consecutive source rows, never one before the previous row's first.
  const auto slots = static_cast<std::size_t>(rows.longest);
  std::vector<Sum> across(slots * rowValues);
  std::vector<int> held(slots, -1);
  auto acrossRow = [&](int y) {
    Sum* row = across.data() + static_cast<std::size_t>(y) % slots * rowValues;
    if (held[static_cast<std::size_t>(y) % slots] == y) return row;
    held[static_cast<std::size_t>(y) % slots] = y;
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < width; ++x) {
      const Spans::Span& span = columns.spans[static_cast<std::size_t>(x)];
      const std::uint8_t* pixel = in + span.first;
      Sum* out = row + static_cast<std::size_t>(x) * 3;
      const std::uint8_t first = pixel[0] & 0x0F;
      int k = 1;
      while (k < span.count && (pixel[k] & 0x0F) == first) ++k;
      if (k == span.count) {  // most of a screen is one colour over a few pixels
        out[0] = wholeColumns[first][0];
        out[1] = wholeColumns[first][1];
        out[2] = wholeColumns[first][2];
        continue;
      }
      const std::uint32_t* weight = columns.weights.data() + span.offset;
      Sum red = 0, green = 0, blue = 0;
      for (k = 0; k < span.count; ++k) {
        const auto& c = colours[pixel[k] & 0x0F];
        red += c[0] * weight[k];
        green += c[1] * weight[k];
        blue += c[2] * weight[k];
      }
      out[0] = red;
      out[1] = green;
      out[2] = blue;
    }
    return row;
  };

  RgbImage out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height * 3, 0);
  const RoundedQuotient average(static_cast<std::uint64_t>(image.width) * image.height);
  std::vector<Sum> sums(rowValues);
  for (int y = 0; y < height; ++y) {
    const Spans::Span& span = rows.spans[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), Sum{0});
    for (int k = 0; k < span.count; ++k) {
      const Sum* row = acrossRow(span.first + k);
      const auto weight = static_cast<Sum>(rows.weights[span.offset + static_cast<std::size_t>(k)]);
      for (std::size_t x = 0; x < rowValues; ++x) sums[x] += row[x] * weight;
    }
    std::uint8_t* target = out.pixels.data() + static_cast<std::size_t>(y) * rowValues;
    for (std::size_t x = 0; x < rowValues; ++x) target[x] = static_cast<std::uint8_t>(average(sums[x]));
  }
  return out;
}

}  // namespace

RgbImage ShrinkByArea(const IndexedImage& image, int width, int height) {
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return {};
  }
  // Every sum is at most 255 x the image's area: 32 bits hold that for any screen, and go at
  // twice the pace of 64.
  const auto area = static_cast<std::uint64_t>(image.width) * image.height;
  if (area * 255 + area / 2 <= UINT32_MAX) return Shrink<std::uint32_t>(image, width, height);
  return Shrink<std::uint64_t>(image, width, height);
}

}  // namespace kov
