#include "programs/thumbnailer/AreaShrink.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kov {

namespace {

// One output coordinate's share of the source: source pixels [first, first + weights.size())
// with the length each overlaps the output pixel. Coordinates are counted in units of
// 1/(source * target), so that every overlap is a whole number and the weights of one output
// pixel add up to `source`.
struct Span {
  int first = 0;
  std::vector<std::uint32_t> weights;
};

std::vector<Span> Spans(int source, int target) {
  std::vector<Span> spans(static_cast<std::size_t>(target));
  for (int o = 0; o < target; ++o) {
    const long long from = static_cast<long long>(o) * source;  // in units of 1/target of a source pixel
    const long long to = from + source;
    Span& span = spans[static_cast<std::size_t>(o)];
    span.first = static_cast<int>(from / target);
    for (long long s = span.first; s * target < to; ++s) {
      const long long overlap = std::min(to, (s + 1) * target) - std::max(from, s * target);
      span.weights.push_back(static_cast<std::uint32_t>(overlap));
    }
  }
  return spans;
}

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
  const std::vector<Span> columns = Spans(image.width, width);
  const std::vector<Span> rows = Spans(image.height, height);

  // Each source row averaged across first (weights summing to image.width per output column).
  std::vector<std::uint64_t> across(static_cast<std::size_t>(image.height) * width * 3);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    std::uint64_t* row = across.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      const Span& span = columns[static_cast<std::size_t>(x)];
      std::uint64_t sum[3] = {0, 0, 0};
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const auto& c = colours[in[span.first + static_cast<int>(k)] & 0x0F];
        for (int channel = 0; channel < 3; ++channel) sum[channel] += std::uint64_t{c[channel]} * span.weights[k];
      }
      for (int channel = 0; channel < 3; ++channel) row[x * 3 + channel] = sum[channel];
    }
  }

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height * 3, 0);
  const std::uint64_t total = static_cast<std::uint64_t>(image.width) * image.height;
  for (int y = 0; y < height; ++y) {
    const Span& span = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width * 3; ++x) {
      std::uint64_t sum = 0;
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        sum += across[(static_cast<std::size_t>(span.first) + k) * width * 3 + x] * span.weights[k];
      }
      out.pixels[static_cast<std::size_t>(y) * width * 3 + x] = static_cast<std::uint8_t>((sum + total / 2) / total);
    }
  }
  return out;
}

}  // namespace kov
