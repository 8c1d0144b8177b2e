/*
 * Decodes each embedded PNG once into two pixel layouts, RGBA bytes for an SDL surface and packed
 * ARGB numbers for SetWindowIcons. SDL gets only the widest image, the X11 side the whole list. An
 * image that fails to decode is skipped, and with none left the window is not touched.
 */
#include "host/sdl/WindowIcon.h"

#include <png.h>

#include <optional>
#include <vector>

#include "host/sdl/WindowIconData.h"
#include "host/sdl/X11Hints.h"

namespace kov {

namespace {

// The icon's pixels as RGBA bytes and as 0xAARRGGBB; nothing when the bytes are no PNG.
struct DecodedIcon {
  std::vector<unsigned char> rgba;
  IconImage argb;
};

std::optional<DecodedIcon> Decode(const WindowIconPng& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.bytes, png.size) == 0) return std::nullopt;
  // Set after the header is read, which fills in the image's own format: libpng then converts
  // whatever the PNG holds to four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  DecodedIcon icon;
  icon.rgba.resize(std::size_t{image.width} * image.height * 4);
  if (png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  icon.argb.width = static_cast<int>(image.width);
  icon.argb.height = static_cast<int>(image.height);
  // The bytes 11 22 33 FF become 0xFF112233, whatever the machine's byte order.
  for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
    icon.argb.argb.push_back((std::uint32_t{icon.rgba[i + 3]} << 24) | (std::uint32_t{icon.rgba[i]} << 16) |
                             (std::uint32_t{icon.rgba[i + 1]} << 8) | icon.rgba[i + 2]);
  }
  return icon;
}

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  std::vector<IconImage> all;
  std::optional<DecodedIcon> largest;
  for (std::size_t i = 0; i < kWindowIconPngCount; ++i) {
    std::optional<DecodedIcon> icon = Decode(kWindowIconPngs[i]);
    if (!icon) continue;
    all.push_back(icon->argb);
    if (!largest || icon->argb.width > largest->argb.width) largest = std::move(icon);
  }
  if (!largest) return;
  // SDL's own call covers the drivers that are not X11; on X11 every size replaces its one.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(largest->rgba.data(), largest->argb.width, largest->argb.height, 32,
                                         largest->argb.width * 4, SDL_PIXELFORMAT_RGBA32);
  // The surface borrows the pixels of `largest`, so it must be freed before `largest` goes.
  if (surface != nullptr) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  SetWindowIcons(window, all);
}

}  // namespace kov
