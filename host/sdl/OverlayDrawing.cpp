#include "host/sdl/OverlayDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/sdl/NoticeImage.h"

namespace kov {

namespace {

// Light magenta, a colour the graph screen never uses: the marker stands out from the yellow
// trace and the grey grid.
constexpr std::uint8_t kMarkerRed = 0xFF, kMarkerGreen = 0x55, kMarkerBlue = 0xFF;

// The band's colours: the trace light green (not the graph's yellow), the window shown shaded
// blue behind it and underlined in the marker's magenta; grey frame on black.
constexpr std::uint32_t kBandTrace = 0x55FF55, kBandShade = 0x0000AA, kBandMark = 0xFF55FF, kBandFrame = 0xAAAAAA;

Uint32 Mapped(const SDL_Surface* surface, std::uint32_t rgb) {
  return SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The first window pixel whose centre lies in source pixel `at` of `sourceSize` shown over
// `size` window pixels from `origin`: where the sharp scaler puts that pixel.
int WindowPixel(int origin, int size, int sourceSize, int at) {
  return origin + static_cast<int>((2LL * at * size + sourceSize - 1) / (2LL * sourceSize));
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

void BlitEnlarged(SDL_Surface* surface, const IndexedImage& image, int factor, int x, int y) {
  const int width = image.width * factor, height = image.height * factor;
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > surface->w || y + height > surface->h) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const Rgb6& c =
          image.palette[image.pixels[static_cast<std::size_t>(row / factor) * image.width + column / factor]];
      pixels[static_cast<std::size_t>(row) * width + column] =
          (std::uint32_t{To8Bit(c.red)} << 16) | (std::uint32_t{To8Bit(c.green)} << 8) | To8Bit(c.blue);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(
      width, height, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4, surface->format->format,
      static_cast<unsigned char*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
      surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

SDL_Rect DrawReadout(SDL_Surface* surface, const PixelRect& picture, int sourceWidth, int sourceHeight,
                     const ReadoutOverlay& overlay) {
  if (picture.Empty() || sourceWidth <= 0 || sourceHeight <= 0) return SDL_Rect{0, 0, 0, 0};
  auto toX = [&](int x) { return picture.x + x * picture.width / sourceWidth; };
  auto toY = [&](int y) { return picture.y + y * picture.height / sourceHeight; };

  // The marker covers the sample's whole column of the picture, one window pixel at least.
  SDL_Rect marker{toX(overlay.markerX), toY(overlay.plotTop), 0, 0};
  marker.w = std::max(1, toX(overlay.markerX + 1) - marker.x);
  marker.h = toY(overlay.plotBottom + 1) - marker.y;
  SDL_FillRect(surface, &marker, SDL_MapRGB(surface->format, kMarkerRed, kMarkerGreen, kMarkerBlue));
  SDL_Rect drawn = marker;

  // The lines, as wide as the longest, at the top of the plot on the side away from the marker.
  const int factor = std::max(1, picture.height / 480);
  std::size_t longest = 0;
  for (const std::string& line : overlay.lines) longest = std::max(longest, line.size());
  const int columns = (picture.width / factor - 16) / 8;
  std::vector<IndexedImage> images;
  for (const std::string& line : overlay.lines) {
    images.push_back(NoticeImage(line + std::string(longest - line.size(), ' '), columns));
  }
  if (images.empty() || images.front().width <= 0) return drawn;
  const int width = images.front().width * factor;
  const int margin = 4 * factor;
  const bool markerLeft = overlay.markerX < (overlay.plotLeft + overlay.plotRight) / 2;
  const int x = markerLeft ? toX(overlay.plotRight + 1) - width - margin : toX(overlay.plotLeft) + margin;
  int y = toY(overlay.plotTop) + margin;
  for (const IndexedImage& image : images) {
    const int height = image.height * factor;
    if (x < picture.x || y + height > picture.y + picture.height) break;
    BlitEnlarged(surface, image, factor, x, y);
    drawn = Union(drawn, SDL_Rect{x, y, width, height});
    y += height;
  }
  return drawn;
}

SDL_Rect DrawOverview(SDL_Surface* surface, const PixelRect& picture, int sourceWidth, int sourceHeight,
                      const OverviewOverlay& overview) {
  const OverviewBand& band = overview.band;
  if (picture.Empty() || sourceWidth <= 0 || sourceHeight <= 0 || band.Width() <= 0) return SDL_Rect{0, 0, 0, 0};
  auto toX = [&](int x) { return WindowPixel(picture.x, picture.width, sourceWidth, x); };
  auto toY = [&](int y) { return WindowPixel(picture.y, picture.height, sourceHeight, y); };
  // From the first window pixel of `from` to the last of `to`; one at least.
  auto rect = [&](int x1, int y1, int x2, int y2) {
    const int x = toX(x1), y = toY(y1);
    return SDL_Rect{x, y, std::max(1, toX(x2 + 1) - x), std::max(1, toY(y2 + 1) - y)};
  };

  const SDL_Rect whole = rect(band.left, band.top, band.right, band.bottom);
  SDL_FillRect(surface, &whole, Mapped(surface, 0));
  const int line = std::max(1, picture.height / 480);
  const SDL_Rect frame[] = {{whole.x, whole.y, whole.w, line},
                            {whole.x, whole.y + whole.h - line, whole.w, line},
                            {whole.x, whole.y, line, whole.h},
                            {whole.x + whole.w - line, whole.y, line, whole.h}};
  SDL_FillRects(surface, frame, 4, Mapped(surface, kBandFrame));

  if (overview.mark) {
    const int from = band.left + overview.mark->first, to = band.left + overview.mark->last;
    const SDL_Rect shade = rect(from, band.traceTop, to, band.traceBottom);
    SDL_FillRect(surface, &shade, Mapped(surface, kBandShade));
    const SDL_Rect mark = rect(from, band.markTop, to, band.markBottom);
    SDL_FillRect(surface, &mark, Mapped(surface, kBandMark));
  }

  // Each column from its lowest to its highest sample, reaching the column before where the two
  // do not meet, so that the trace stays one line.
  const int top = toY(band.traceTop), bottom = toY(band.traceBottom + 1) - 1;
  const double span = overview.highest - overview.lowest;
  auto rowOf = [&](double volts) {
    const double share = span > 0 ? (volts - overview.lowest) / span : 0.5;
    return bottom - static_cast<int>(std::lround(share * (bottom - top)));
  };
  const Uint32 trace = Mapped(surface, kBandTrace);
  for (std::size_t column = 0; column < overview.columns.size() && static_cast<int>(column) < band.Width(); ++column) {
    double low = overview.columns[column].min, high = overview.columns[column].max;
    if (column > 0) {
      const ColumnRange& before = overview.columns[column - 1];
      low = std::min(low, before.max);
      high = std::max(high, before.min);
    }
    const int x = band.left + static_cast<int>(column);
    const SDL_Rect stroke{toX(x), rowOf(high), std::max(1, toX(x + 1) - toX(x)), rowOf(low) - rowOf(high) + line};
    SDL_FillRect(surface, &stroke, trace);
  }

  // The labels at the two ends, as sharp as the notices.
  const int factor = std::max(1, picture.height / 480);
  const int columns = (whole.w / factor - 16) / 16;
  const IndexedImage first = NoticeImage(overview.labels.first, columns);
  const IndexedImage last = NoticeImage(overview.labels.last, columns);
  const int margin = 4 * factor;
  if (first.width > 0) BlitEnlarged(surface, first, factor, whole.x + margin, toY(band.labelsTop));
  if (last.width > 0) {
    BlitEnlarged(surface, last, factor, whole.x + whole.w - last.width * factor - margin, toY(band.labelsTop));
  }
  return whole;
}

}  // namespace kov
