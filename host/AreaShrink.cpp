#include "host/AreaShrink.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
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
  std::uint64_t total = 0;  // what the weights of one output pixel add up to
};

// Every overlap is a multiple of gcd(source, target), so the weights are kept divided by it:
// small weights let the packed shrink below hold a whole output pixel's sums in one word. Only
// output coordinates [first, last) are spread: a part of the shrink costs only its own pixels.
Spans SpansOf(int source, int target, int first, int last) {
  const long long unit = std::gcd(source, target);
  Spans all;
  all.spans.resize(static_cast<std::size_t>(last - first));
  for (int o = first; o < last; ++o) {
    const long long from = static_cast<long long>(o) * source;  // in units of 1/target of a source pixel
    const long long to = from + source;
    Spans::Span& span = all.spans[static_cast<std::size_t>(o - first)];
    span.first = static_cast<int>(from / target);
    span.offset = all.weights.size();
    for (long long s = span.first; s * target < to; ++s) {
      const long long overlap = std::min(to, (s + 1) * target) - std::max(from, s * target);
      all.weights.push_back(static_cast<std::uint32_t>(overlap / unit));
      ++span.count;
    }
    all.longest = std::max(all.longest, span.count);
  }
  all.total = static_cast<std::uint64_t>(source / unit);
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

// WebAssembly has no wide multiplication (each is a call into its runtime): the reciprocal's
// quotient serves there.
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
__extension__ using Wide = unsigned __int128;

// The same for sums below 2^32, with one wide multiplication by 2^64 / total rounded up and no
// correction: for n, total < 2^32 its error stays below 1 / total, too little to reach the next
// whole number.
class SmallRoundedQuotient {
 public:
  explicit SmallRoundedQuotient(std::uint64_t total)
      : half_(total / 2), inverse_(static_cast<std::uint64_t>((static_cast<Wide>(1) << 64) / total) + 1) {}
  std::uint64_t operator()(std::uint32_t sum) const {
    return static_cast<std::uint64_t>((static_cast<Wide>(sum + half_) * inverse_) >> 64);
  }

 private:
  std::uint64_t half_;
  std::uint64_t inverse_;
};
#else
using SmallRoundedQuotient = RoundedQuotient;
#endif

// The picture shrunk, wherever its colour numbers are kept.
struct SourcePicture {
  const std::uint8_t* pixels;
  int width;
  int height;
  const Palette& palette;
};

// The 8-bit colours of the image's palette.
std::array<std::array<std::uint32_t, 3>, 16> ColoursOf(const SourcePicture& image) {
  std::array<std::array<std::uint32_t, 3>, 16> colours{};
  for (std::size_t i = 0; i < 16; ++i)
    colours[i] = {To8Bit(image.palette[i].red), To8Bit(image.palette[i].green), To8Bit(image.palette[i].blue)};
  return colours;
}

// Source rows averaged across, made as the output rows reach them and kept only while a later
// output row may still read them: each output row reads consecutive source rows, never one
// before the previous row's first. `Across` makes one: (source row, where its values go).
template <class Value, class Across>
class AcrossRows {
 public:
  AcrossRows(std::size_t slots, std::size_t rowValues, Across across)
      : slots_(slots), rowValues_(rowValues), values_(slots * rowValues), held_(slots, -1), across_(across) {}
  const Value* Row(int y) {
    const std::size_t slot = static_cast<std::size_t>(y) % slots_;
    Value* row = values_.data() + slot * rowValues_;
    if (held_[slot] != y) {
      held_[slot] = y;
      across_(y, row);
    }
    return row;
  }

 private:
  std::size_t slots_;
  std::size_t rowValues_;
  std::vector<Value> values_;
  std::vector<int> held_;
  Across across_;
};

// An enlarged picture's output rows that lie within one source row, as the row before did, are
// that row's pixels again: copied, not worked out afresh.
class RepeatedRows {
 public:
  explicit RepeatedRows(std::size_t rowBytes) : rowBytes_(rowBytes) {}
  // Whether the output row of `span`, at `target`, was copied from the one before.
  bool Copied(const Spans::Span& span, std::uint8_t* target) {
    const bool repeated = span.count == 1 && last_ != nullptr && lastCount_ == 1 && lastFirst_ == span.first;
    if (repeated) std::memcpy(target, last_, rowBytes_);
    last_ = target;
    lastFirst_ = span.first;
    lastCount_ = span.count;
    return repeated;
  }

 private:
  std::size_t rowBytes_;
  const std::uint8_t* last_ = nullptr;
  int lastFirst_ = 0;
  int lastCount_ = 0;
};

// Where the shrunk pixels go: three bytes each (red, green, blue) or four, the last opaque.
template <int kChannels>
void PutAlpha(std::uint8_t* pixel) {
  if constexpr (kChannels == 4) pixel[3] = 255;
}

// The three colour sums of an output pixel side by side in one word, 21 bits each, so that a
// source pixel adds its share with one multiplication. It serves whenever 255 x the weights'
// total fits a field, as it does for a screen shrunk by a simple ratio (640 by 480 to 256 by
// 192: a total of 25), and the table of its roundings costs less than the pixels asked for;
// other sizes take the general shrink.
constexpr int kFieldBits = 21;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;

bool PacksInAWord(const Spans& columns, const Spans& rows) {
  const std::uint64_t total = columns.total * rows.total;
  const std::uint64_t outputs = std::uint64_t{columns.spans.size()} * rows.spans.size();
  return total <= kFieldMask / 255 && 255 * total <= 3 * outputs;
}

template <int kChannels>
void PackedShrink(const SourcePicture& image, const Spans& columns, const Spans& rows, std::uint8_t* target) {
  const auto colours = ColoursOf(image);
  std::array<std::uint64_t, 16> packed{};
  for (std::size_t i = 0; i < 16; ++i)
    packed[i] =
        colours[i][0] | std::uint64_t{colours[i][1]} << kFieldBits | std::uint64_t{colours[i][2]} << 2 * kFieldBits;
  const std::size_t columnCount = columns.spans.size();
  auto across = [&](int y, std::uint64_t* row) {
    const std::uint8_t* in = image.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (std::size_t x = 0; x < columnCount; ++x) {
      const Spans::Span& span = columns.spans[x];
      const std::uint8_t* pixel = in + span.first;
      const std::uint32_t* weight = columns.weights.data() + span.offset;
      std::uint64_t sum = 0;
      for (int k = 0; k < span.count; ++k) sum += packed[pixel[k] & 0x0F] * weight[k];
      row[x] = sum;
    }
  };
  AcrossRows<std::uint64_t, decltype(across)> sourceRows(static_cast<std::size_t>(rows.longest), columnCount, across);

  // round(sum / total) of every sum a field can hold, looked up.
  const std::uint64_t total = columns.total * rows.total;
  // (sum + total / 2) / total steps up by one at total - total / 2 and every total on.
  std::vector<std::uint8_t> rounded(static_cast<std::size_t>(255 * total + 1));
  std::uint8_t quotient = 0;
  for (std::size_t sum = 0, next = static_cast<std::size_t>(total - total / 2); sum < rounded.size(); ++sum) {
    if (sum == next) {
      ++quotient;
      next += static_cast<std::size_t>(total);
    }
    rounded[sum] = quotient;
  }

  std::vector<std::uint64_t> sums(columnCount);
  RepeatedRows repeated(columnCount * kChannels);
  for (const Spans::Span& span : rows.spans) {
    if (repeated.Copied(span, target)) {
      target += columnCount * kChannels;
      continue;
    }
    // The first source row's share put, the others' added: no pass of clearing first.
    const std::uint64_t* first = sourceRows.Row(span.first);
    const std::uint64_t firstWeight = rows.weights[span.offset];
    for (std::size_t x = 0; x < columnCount; ++x) sums[x] = first[x] * firstWeight;
    for (int k = 1; k < span.count; ++k) {
      const std::uint64_t* row = sourceRows.Row(span.first + k);
      const std::uint64_t weight = rows.weights[span.offset + static_cast<std::size_t>(k)];
      for (std::size_t x = 0; x < columnCount; ++x) sums[x] += row[x] * weight;
    }
    for (std::size_t x = 0; x < columnCount; ++x, target += kChannels) {
      target[0] = rounded[static_cast<std::size_t>(sums[x] & kFieldMask)];
      target[1] = rounded[static_cast<std::size_t>(sums[x] >> kFieldBits & kFieldMask)];
      target[2] = rounded[static_cast<std::size_t>(sums[x] >> 2 * kFieldBits)];
      PutAlpha<kChannels>(target);
    }
  }
}

// The shrink of any size, with sums of type Sum, wide enough for 255 x the weights' total,
// rounded by Average.
template <class Sum, class Average, int kChannels>
void Shrink(const SourcePicture& image, const Spans& columns, const Spans& rows, std::uint8_t* target) {
  const auto colours = ColoursOf(image);
  const std::size_t columnCount = columns.spans.size();
  const std::size_t rowValues = columnCount * 3;
  auto across = [&](int y, Sum* row) {
    const std::uint8_t* in = image.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
    for (std::size_t x = 0; x < columnCount; ++x) {
      const Spans::Span& span = columns.spans[x];
      const std::uint8_t* pixel = in + span.first;
      const std::uint32_t* weight = columns.weights.data() + span.offset;
      Sum red = 0, green = 0, blue = 0;
      for (int k = 0; k < span.count; ++k) {
        const auto& c = colours[pixel[k] & 0x0F];
        red += Sum{c[0]} * weight[k];
        green += Sum{c[1]} * weight[k];
        blue += Sum{c[2]} * weight[k];
      }
      Sum* out = row + x * 3;
      out[0] = red;
      out[1] = green;
      out[2] = blue;
    }
  };
  AcrossRows<Sum, decltype(across)> sourceRows(static_cast<std::size_t>(rows.longest), rowValues, across);

  const Average average(columns.total * rows.total);
  std::vector<Sum> sums(rowValues);
  RepeatedRows repeated(columnCount * kChannels);
  for (const Spans::Span& span : rows.spans) {
    if (repeated.Copied(span, target)) {
      target += columnCount * kChannels;
      continue;
    }
    const Sum* first = sourceRows.Row(span.first);
    const auto firstWeight = static_cast<Sum>(rows.weights[span.offset]);
    for (std::size_t x = 0; x < rowValues; ++x) sums[x] = first[x] * firstWeight;
    for (int k = 1; k < span.count; ++k) {
      const Sum* row = sourceRows.Row(span.first + k);
      const auto weight = static_cast<Sum>(rows.weights[span.offset + static_cast<std::size_t>(k)]);
      for (std::size_t x = 0; x < rowValues; ++x) sums[x] += row[x] * weight;
    }
    if constexpr (kChannels == 3) {
      for (std::size_t x = 0; x < rowValues; ++x) target[x] = static_cast<std::uint8_t>(average(sums[x]));
      target += rowValues;
    } else {
      for (std::size_t x = 0; x < rowValues; x += 3, target += kChannels) {
        target[0] = static_cast<std::uint8_t>(average(sums[x]));
        target[1] = static_cast<std::uint8_t>(average(sums[x + 1]));
        target[2] = static_cast<std::uint8_t>(average(sums[x + 2]));
        PutAlpha<kChannels>(target);
      }
    }
  }
}

// The weights' total of a `source` to `target` shrink along both axes (Spans::total of each).
std::uint64_t TotalOf(int sourceWidth, int sourceHeight, int width, int height) {
  return static_cast<std::uint64_t>(sourceWidth / std::gcd(sourceWidth, width)) *
         static_cast<std::uint64_t>(sourceHeight / std::gcd(sourceHeight, height));
}

// Every sum is at most 255 x the weights' total: 32 bits hold that for any screen, and go at
// twice the pace of 64.
bool SumsFit32Bits(std::uint64_t total) { return total * 255 + total / 2 <= UINT32_MAX; }

// The pixels of `area`, inside the `width` by `height` shrink and not empty, into `target`;
// with 32-bit sums only, unless `kAnySize` (a shrink whose sums fit them, then).
template <int kChannels, bool kAnySize>
void ShrinkInto(const SourcePicture& image, int width, int height, PixelRect area, std::uint8_t* target) {
  const Spans columns = SpansOf(image.width, width, area.x, area.x + area.width);
  const Spans rows = SpansOf(image.height, height, area.y, area.y + area.height);
  if (PacksInAWord(columns, rows)) {
    PackedShrink<kChannels>(image, columns, rows, target);
    return;
  }
  if constexpr (kAnySize) {
    if (!SumsFit32Bits(columns.total * rows.total)) {
      Shrink<std::uint64_t, RoundedQuotient, kChannels>(image, columns, rows, target);
      return;
    }
  }
  Shrink<std::uint32_t, SmallRoundedQuotient, kChannels>(image, columns, rows, target);
}

bool Shrinkable(const IndexedImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

RgbImage ShrinkByArea(const IndexedImage& image, int width, int height) {
  if (!Shrinkable(image)) return {};
  return ShrinkByArea(image.pixels.data(), image.width, image.height, image.palette, width, height);
}

RgbImage ShrinkByArea(const std::uint8_t* pixels, int sourceWidth, int sourceHeight, const Palette& palette, int width,
                      int height) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || pixels == nullptr) return {};
  RgbImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  ShrinkInto<3, true>(SourcePicture{pixels, sourceWidth, sourceHeight, palette}, width, height,
                      PixelRect{0, 0, width, height}, out.pixels.data());
  return out;
}

PixelRect ShrinkPartByArea(const IndexedImage& image, int width, int height, PixelRect area,
                           std::vector<std::uint8_t>& rgba) {
  if (!Shrinkable(image) || width <= 0 || height <= 0) return {};
  // Only the shrink with 32-bit sums: the page's program carries no other.
  if (!SumsFit32Bits(TotalOf(image.width, image.height, width, height))) return {};
  // Worked out wide, so that no rectangle from afar wraps round into the shrink.
  const long long left = std::max<long long>(area.x, 0);
  const long long top = std::max<long long>(area.y, 0);
  const long long right = std::min<long long>(static_cast<long long>(area.x) + area.width, width);
  const long long bottom = std::min<long long>(static_cast<long long>(area.y) + area.height, height);
  if (right <= left || bottom <= top) return {};
  const PixelRect inside{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top)};
  rgba.resize(static_cast<std::size_t>(inside.width) * static_cast<std::size_t>(inside.height) * 4);
  ShrinkInto<4, false>(SourcePicture{image.pixels.data(), image.width, image.height, image.palette}, width, height,
                       inside, rgba.data());
  return inside;
}

}  // namespace kov
