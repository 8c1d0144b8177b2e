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
  explicit RoundedQuotient(std::uint64_t total) : total_(total), reciprocal_(1.0 / static_cast<double>(total)) {}
  std::uint64_t operator()(std::uint64_t sum) const {
    const std::uint64_t n = sum + total_ / 2;
    auto q = static_cast<std::uint64_t>(static_cast<double>(n) * reciprocal_);
    if (q * total_ > n) --q;
    if ((q + 1) * total_ <= n) ++q;
    return q;
  }

 private:
  std::uint64_t total_;
  double reciprocal_;
};

}  // namespace

RgbImage ShrinkByArea(const IndexedImage& image, int width, int height) {
  RgbImage out;
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return out;
  }
  std::array<std::array<std::uint32_t, 3>, 16> colours{};
  for (std::size_t i = 0; i < 16; ++i) {
    colours[i] = {To8Bit(image.palette[i].red), To8Bit(image.palette[i].green), To8Bit(image.palette[i].blue)};
  }
  const Spans columns = SpansOf(image.width, width);
  const Spans rows = SpansOf(image.height, height);
  const std::size_t rowValues = static_cast<std::size_t>(width) * 3;

  // Source rows averaged across (weights summing to image.width per output column), made as the
  // output rows reach them and kept only while a later output row may still read them: each
  // output row reads consecutive source rows, never one before the previous row's first.
  const auto slots = static_cast<std::size_t>(rows.longest);
  std::vector<std::uint64_t> across(slots * rowValues);
  std::vector<int> held(slots, -1);
  auto acrossRow = [&](int y) {
    std::uint64_t* row = across.data() + static_cast<std::size_t>(y) % slots * rowValues;
    if (held[static_cast<std::size_t>(y) % slots] == y) return row;
    held[static_cast<std::size_t>(y) % slots] = y;
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < width; ++x) {
      const Spans::Span& span = columns.spans[static_cast<std::size_t>(x)];
      const std::uint32_t* weight = columns.weights.data() + span.offset;
      const std::uint8_t* pixel = in + span.first;
      std::uint64_t red = 0, green = 0, blue = 0;
      for (int k = 0; k < span.count; ++k) {
        const auto& c = colours[pixel[k] & 0x0F];
        red += std::uint64_t{c[0]} * weight[k];
        green += std::uint64_t{c[1]} * weight[k];
        blue += std::uint64_t{c[2]} * weight[k];
      }
      row[x * 3] = red;
      row[x * 3 + 1] = green;
      row[x * 3 + 2] = blue;
    }
    return row;
  };

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height * 3, 0);
  const RoundedQuotient average(static_cast<std::uint64_t>(image.width) * image.height);
  std::vector<std::uint64_t> sums(rowValues);
  for (int y = 0; y < height; ++y) {
    const Spans::Span& span = rows.spans[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < span.count; ++k) {
      const std::uint64_t* row = acrossRow(span.first + k);
      const std::uint64_t weight = rows.weights[span.offset + static_cast<std::size_t>(k)];
      for (std::size_t x = 0; x < rowValues; ++x) sums[x] += row[x] * weight;
    }
    std::uint8_t* target = out.pixels.data() + static_cast<std::size_t>(y) * rowValues;
    for (std::size_t x = 0; x < rowValues; ++x) target[x] = static_cast<std::uint8_t>(average(sums[x]));
  }
  return out;
}

}  // namespace kov
