#include "host/sdl/SdlWindow.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "screen/Canvas.h"

namespace kov {

namespace {

constexpr int kAreaWidth = Canvas::kWidth;    // 640
constexpr int kAreaHeight = Canvas::kHeight;  // 480

std::string SdlFailure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

Placement PlaceImage(int outputWidth, int outputHeight, int imageWidth, int imageHeight) {
  const int whole = std::min(outputWidth / kAreaWidth, outputHeight / kAreaHeight);
  // Everything in 1/1024ths so that a window smaller than 640 by 480 still shows the whole screen.
  long scale1024 = whole >= 1 ? whole * 1024L
                              : std::max(1L, std::min(outputWidth * 1024L / kAreaWidth,
                                                      outputHeight * 1024L / kAreaHeight));
  const int areaWidth = static_cast<int>(kAreaWidth * scale1024 / 1024);
  const int areaHeight = static_cast<int>(kAreaHeight * scale1024 / 1024);
  const int areaX = (outputWidth - areaWidth) / 2;
  const int areaY = (outputHeight - areaHeight) / 2;
  // Both screens fill the same 4:3 area, as on the monitor: the picture keeps its place and size
  // when the display mode changes.
  (void)imageWidth;
  (void)imageHeight;
  return Placement{areaX, areaY, areaWidth, areaHeight};
}

int InitialScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kAreaWidth, usableHeight / kAreaHeight));
}

SdlWindow::SdlWindow(const char* title) {
  SDL_Rect usable{0, 0, kAreaWidth, kAreaHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
  }
  const int scale = InitialScale(usable.w, usable.h);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kAreaWidth * scale,
                             kAreaHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw DisplayUnavailable(SdlFailure("cannot open a window"));
  SDL_SetWindowMinimumSize(window_, kAreaWidth / 2, kAreaHeight / 2);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    std::string failure = SdlFailure("cannot draw in the window");
    SDL_DestroyWindow(window_);
    throw DisplayUnavailable(failure);
  }
  RecreateTexture();
  if (texture_ == nullptr) {
    std::string failure = SdlFailure("cannot draw in the window");
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw DisplayUnavailable(failure);
  }
}

SdlWindow::~SdlWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::RecreateTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTextImageWidth,
                               kAreaHeight);
  if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void SdlWindow::Show(const IndexedImage& image) {
  if (texture_ == nullptr || image.width > kTextImageWidth || image.height > kAreaHeight) return;
  std::array<Uint32, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb6& c = image.palette[i];
    colours[i] = 0xFF000000u | (Uint32{To8Bit(c.red)} << 16) | (Uint32{To8Bit(c.green)} << 8) | To8Bit(c.blue);
  }
  const SDL_Rect source{0, 0, image.width, image.height};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, &source, &pixels, &pitch) != 0) return;
  for (int y = 0; y < image.height; ++y) {
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pixels) + static_cast<std::size_t>(y) * pitch);
    const std::uint8_t* in = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) out[x] = colours[in[x] & 0x0F];
  }
  SDL_UnlockTexture(texture_);

  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const Placement p = PlaceImage(outputWidth, outputHeight, image.width, image.height);
  const SDL_Rect target{p.x, p.y, p.width, p.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, &source, &target);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullScreen() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Where no window manager confirms the change SDL keeps the full-screen size in its books;
  // setting the size again brings them back in line with the window.
  if (windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace kov
