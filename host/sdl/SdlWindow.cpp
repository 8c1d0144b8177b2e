#include "host/sdl/SdlWindow.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/sdl/DesktopCheck.h"
#include "host/sdl/NoticeImage.h"
#include "host/sdl/OverlayDrawing.h"
#include "host/sdl/WindowIcon.h"
#include "host/sdl/WindowTitle.h"
#include "host/sdl/X11Hints.h"

namespace kov {

namespace {

constexpr std::uint32_t kFlashColour = 0x00AAAAAA;  // light grey, the PC's colour 7

std::string SdlFailure(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Space the window manager's frame takes above and below the window, where it says so; a
// guess otherwise (a title bar and a border), as the frame is often known only once the window
// is shown. A window taller than the usable area would be cut off at the bottom.
int FrameHeight(SDL_Window* window, int usableHeight) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom > 0) return top + bottom;
  return usableHeight / 20;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, const std::optional<WindowSettings>& kept) {
  // Under X11 the window's surface goes straight to the X server: no OpenGL context to make at
  // start, and small updates stay small. Other drivers have no surface of their own and keep
  // SDL's texture behind it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would ask the compositor to stand aside for the window's whole life; only full screen
  // gains from it (see ToggleFullScreen).
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The launcher's sequence is this window's alone: a program handed over to must not end it.
  if (const char* id = std::getenv("DESKTOP_STARTUP_ID")) {
    startupId_ = id;
    ::unsetenv("DESKTOP_STARTUP_ID");
  }
  // Made at its size and place at once (its display's usable area is known before it exists): a
  // window resized and moved before its first picture costs the X server round trips, and the
  // start its time. Only a window manager's frame, known once the window is, may still change it.
  SDL_Rect usable{0, 0, kMinimumWindowSize.width, kMinimumWindowSize.height};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
  }
  // A kept size follows the rule of the screen it was kept on (KeptWindowSize).
  auto sizeWithin = [&](int frame) {
    usable_ = WindowSize{usable.w, usable.h - frame};
    return kept ? KeptWindowSize(*kept, usable_) : InitialWindowSize(usable.w, usable.h - frame);
  };
  // The window manager puts its frame where the window is asked to go, the window inside it.
  auto placeFor = [&](const WindowSize& size, int frame) {
    return SDL_Point{usable.x + (usable.w - size.width) / 2,
                     usable.y + std::max(0, (usable.h - frame - size.height) / 2)};
  };
  if (kept) scaling_ = kept->scaling;
  const WindowSize unframed = sizeWithin(0);
  const SDL_Point at = placeFor(unframed, 0);
  window_ = SDL_CreateWindow(TitleText(title).c_str(), at.x, at.y, unframed.width, unframed.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) throw DisplayUnavailable(SdlFailure("cannot open a window"));
  SDL_SetWindowMinimumSize(window_, kMinimumWindowSize.width, kMinimumWindowSize.height);
  if (HasWindowManager(window_)) {
    const int frame = FrameHeight(window_, usable.h);
    const WindowSize size = sizeWithin(frame);
    const SDL_Point place = placeFor(size, frame);
    if (size.width != unframed.width || size.height != unframed.height) {
      SDL_SetWindowSize(window_, size.width, size.height);
    }
    if (place.x != at.x || place.y != at.y) SDL_SetWindowPosition(window_, place.x, place.y);
  }
  if (SDL_GetWindowSurface(window_) == nullptr) {
    std::string failure = SdlFailure("cannot draw in the window");
    SDL_DestroyWindow(window_);
    throw DisplayUnavailable(failure);
  }
  if (kept && kept->fullScreen) ToggleFullScreen();
}

WindowSettings SdlWindow::Settings() const {
  WindowSettings settings;
  if (fullScreen_) {
    settings.size = WindowSize{windowed_.w, windowed_.h};
  } else {
    SDL_GetWindowSize(window_, &settings.size.width, &settings.size.height);
  }
  settings.fullScreen = fullScreen_;
  settings.scaling = scaling_;
  settings.screen = usable_;
  return settings;
}

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool SdlWindow::Visible() const {
  if (!mapped_) return true;  // the first picture is still to be shown
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, TitleText(title).c_str()); }

bool SdlWindow::OnPicture(int x, int y) const {
  return x >= picture_.x && x < picture_.x + picture_.width && y >= picture_.y && y < picture_.y + picture_.height;
}

void SdlWindow::Show(const IndexedImage& image) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || image.width <= 0 || image.height <= 0) return;
  if (surface != surface_) full_ = true;
  // Whole-number scaling gives each screen a rectangle of its own.
  if (image.width != shown_.width || image.height != shown_.height) full_ = true;
  surface_ = surface;
  if (full_) picture_ = PictureRect(surface->w, surface->h, scaling_, image.width, image.height);
  if (picture_.Empty()) return;
  scaler_.Configure(image.width, image.height, picture_.width, picture_.height);

  areas_.clear();
  if (full_) {
    // Black around the picture only: the picture covers the rest, often the whole window.
    const SDL_Rect margins[] = {
        {0, 0, surface->w, picture_.y},
        {0, picture_.y + picture_.height, surface->w, surface->h - picture_.y - picture_.height},
        {0, picture_.y, picture_.x, picture_.height},
        {picture_.x + picture_.width, picture_.y, surface->w - picture_.x - picture_.width, picture_.height},
    };
    for (const SDL_Rect& margin : margins) {
      if (margin.w > 0 && margin.h > 0) SDL_FillRect(surface, &margin, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    areas_.push_back(PixelRect{0, 0, picture_.width, picture_.height});
  } else {
    // Each changed part on its own: a menu's bar and its help line are not the screen.
    for (const PixelRect& part : ChangedParts(shown_, image)) {
      const PixelRect area = scaler_.AffectedArea(part);
      if (!area.Empty()) areas_.push_back(area);
    }
  }
  changed_.clear();
  for (const PixelRect& area : areas_) {
    Paint(surface, image, area);
    changed_.push_back(SDL_Rect{picture_.x + area.x, picture_.y + area.y, area.width, area.height});
  }
  // The overview and the readout are drawn afresh over every picture: what they covered last
  // comes back first.
  RestoreCovered(surface, image, overviewDrawn_);
  RestoreCovered(surface, image, readoutDrawn_);
  overviewDrawn_ = SDL_Rect{0, 0, 0, 0};
  if (overview_) {
    overviewDrawn_ = DrawOverview(surface, picture_, image.width, image.height, *overview_);
    if (overviewDrawn_.w > 0) changed_.push_back(overviewDrawn_);
  }
  readoutDrawn_ = SDL_Rect{0, 0, 0, 0};
  if (readout_) {
    readoutDrawn_ = DrawReadout(surface, picture_, image.width, image.height, *readout_);
    if (readoutDrawn_.w > 0) changed_.push_back(readoutDrawn_);
  }
  if (flash_) DrawFlash(surface);
  if (!notice_.empty()) DrawNotice(surface);
  shown_ = image;

  if (full_ || flash_ || !notice_.empty()) changed_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  full_ = false;
  if (!changed_.empty()) Present(surface);
}

void SdlWindow::Paint(SDL_Surface* surface, const IndexedImage& image, const PixelRect& area) {
  if (area.Empty()) return;
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00FF0000 &&
                      surface->format->Gmask == 0x0000FF00 && surface->format->Bmask == 0x000000FF;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (direct) {
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    scaler_.Scale(image, area, pixels + static_cast<std::size_t>(picture_.y + area.y) * pitch + picture_.x + area.x,
                  pitch);
  } else {
    scratch_.resize(static_cast<std::size_t>(area.width) * area.height);
    scaler_.Scale(image, area, scratch_.data(), area.width);
    const SDL_Rect at{picture_.x + area.x, picture_.y + area.y, area.width, area.height};
    SDL_ConvertPixels(
        area.width, area.height, SDL_PIXELFORMAT_RGB888, scratch_.data(), area.width * 4, surface->format->format,
        static_cast<unsigned char*>(surface->pixels) + at.y * surface->pitch + at.x * surface->format->BytesPerPixel,
        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

std::string SdlWindow::ParentWindowName() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::string();
  char name[32];
  std::snprintf(name, sizeof name, "x11:%lx", static_cast<unsigned long>(info.info.x11.window));
  return name;
}

void SdlWindow::SetReadout(const std::optional<ReadoutOverlay>& readout) { readout_ = readout; }

void SdlWindow::SetOverview(const std::optional<OverviewOverlay>& overview) { overview_ = overview; }

void SdlWindow::RestoreCovered(SDL_Surface* surface, const IndexedImage& image, const SDL_Rect& drawn) {
  if (drawn.w <= 0 || full_) return;
  const SDL_Rect pictureRect{picture_.x, picture_.y, picture_.width, picture_.height};
  SDL_Rect covered;
  if (SDL_IntersectRect(&drawn, &pictureRect, &covered) == SDL_TRUE) {
    Paint(surface, image, PixelRect{covered.x - picture_.x, covered.y - picture_.y, covered.w, covered.h});
    changed_.push_back(covered);
  }
}

std::optional<std::pair<int, int>> SdlWindow::PicturePoint(int x, int y) const {
  if (!OnPicture(x, y) || shown_.width <= 0 || shown_.height <= 0) return std::nullopt;
  return std::pair<int, int>{(x - picture_.x) * shown_.width / picture_.width,
                             (y - picture_.y) * shown_.height / picture_.height};
}

void SdlWindow::Present(SDL_Surface* surface) {
  if (!mapped_) {
    // Mapped only now, with the picture ready: no black window before the first screen.
    SDL_ShowWindow(window_);
    mapped_ = true;
    if (SDL_GetWindowSurface(window_) != surface) {
      full_ = true;
      Show(IndexedImage(shown_));
      return;
    }
    SDL_UpdateWindowSurface(window_);
    // The first picture is up: the launcher can stop showing that the program is starting. The
    // icons (decoded, and some hundred kilobytes to the X server) need not hold that picture up.
    CompleteStartup(window_, startupId_);
    SetWindowIcon(window_);
    return;
  }
  SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
}

void SdlWindow::DrawFlash(SDL_Surface* surface) {
  // A frame inside the picture's edge, as wide as a PC's border would look: a 40th of its height.
  const int thickness = std::max(2, picture_.height / 40);
  const Uint32 colour =
      SDL_MapRGB(surface->format, (kFlashColour >> 16) & 0xFF, (kFlashColour >> 8) & 0xFF, kFlashColour & 0xFF);
  const SDL_Rect sides[] = {
      {picture_.x, picture_.y, picture_.width, thickness},
      {picture_.x, picture_.y + picture_.height - thickness, picture_.width, thickness},
      {picture_.x, picture_.y, thickness, picture_.height},
      {picture_.x + picture_.width - thickness, picture_.y, thickness, picture_.height},
  };
  SDL_FillRects(surface, sides, 4, colour);
}

void SdlWindow::DrawNotice(SDL_Surface* surface) {
  // Whole-number enlargement only, so the notice is as sharp as the text screen; twice the
  // font's size from a picture of 960 rows up.
  const int factor = std::max(1, picture_.height / 480);
  const IndexedImage notice = NoticeImage(notice_, (picture_.width / factor - 16) / 8);
  if (notice.width <= 0) return;
  const int width = notice.width * factor, height = notice.height * factor;
  BlitEnlarged(surface, notice, factor, picture_.x + (picture_.width - width) / 2,
               picture_.y + picture_.height - height - 8 * factor);
}

void SdlWindow::SetNotice(const std::string& text) {
  if (notice_ == text) return;
  notice_ = text;
  full_ = true;  // what the notice covered is drawn again when it goes
}

void SdlWindow::SetFlash(bool on) {
  if (flash_ == on) return;
  flash_ = on;
  full_ = true;  // drawing the frame and taking it away again both touch the picture's edge
}

void SdlWindow::ToggleScaling() {
  scaling_ = scaling_ == Scaling::kSharp ? Scaling::kWhole : Scaling::kSharp;
  full_ = true;
}

void SdlWindow::ToggleFullScreen() {
  full_ = true;
  if (!fullScreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    fullScreen_ = true;
    SetBypassCompositor(window_, true);
    if (HasWindowManager(window_)) {
      selfMadeFullScreen_ = false;
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    // Nobody would act on the request: the window covers the display itself.
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
      fullScreen_ = false;
      SetBypassCompositor(window_, false);
      return;
    }
    selfMadeFullScreen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
    return;
  }
  fullScreen_ = false;
  SetBypassCompositor(window_, false);
  if (selfMadeFullScreen_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  if (windowed_.w > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

}  // namespace kov
