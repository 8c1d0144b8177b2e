#include "host/sdl/OverlayDrawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/sdl/NoticeImage.h"

namespace kov {

namespace {

// Light magenta, a colour the graph screen never uses: the marker stands out from the yellow
// trace and the grey grid.
constexpr std::uint8_t kMarkerRed = 0xFF, kMarkerGreen = 0x55, kMarkerBlue = 0xFF;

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

}  // namespace kov
