#pragma once
// The one window the machine's screen is shown in. Both screens fill the same 4:3 picture,
// scaled sharp to the window (or by whole factors only, pixel-perfect), centred on black.
// Drawing is done here on the CPU into the window's own surface, and only the part of the
// window that changed is sent to the display: a blinking cursor costs one cell.
#include <SDL.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/ChangedArea.h"
#include "host/GraphOverview.h"
#include "host/GraphReadout.h"
#include "host/ScreenImage.h"
#include "host/sdl/PictureScaler.h"
#include "host/sdl/WindowSettings.h"

namespace kov {

// No window can be opened (no display, or the display refuses one).
struct DisplayUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlWindow {
 public:
  // The window is made hidden; the first Show maps it with its first picture already drawn.
  // With `kept` settings it takes their size (within the display's usable area), full screen
  // and scaling. Throws DisplayUnavailable.
  SdlWindow(const std::string& title, const std::optional<WindowSettings>& kept);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws what differs from the picture shown before and presents that part.
  void Show(const IndexedImage& image);
  // The window's contents were lost or its size changed: the next Show draws everything.
  void Invalidate() { full_ = true; }
  // Whether anything the user could see would change: not while hidden or minimised.
  bool Visible() const;

  void ToggleFullScreen();
  void ToggleScaling();
  Scaling CurrentScaling() const { return scaling_; }
  // What to keep for the next run.
  WindowSettings Settings() const;
  // The visual bell: a frame around the picture's edge while on.
  void SetFlash(bool on);
  // A notice over the bottom of the picture, seen in full screen too; empty: none.
  void SetNotice(const std::string& text);

  // The graph's readout over the picture (a marker and its lines); nothing: none. Drawn at the
  // next Show.
  void SetReadout(const std::optional<ReadoutOverlay>& readout);
  // The overview's band over the picture, under the readout; nothing: none. Drawn at the next Show.
  void SetOverview(const std::optional<OverviewOverlay>& overview);
  // The pixel of the picture last shown under window point (x, y), if any.
  std::optional<std::pair<int, int>> PicturePoint(int x, int y) const;

  // Any bytes: what is not valid text is shown as replacement characters.
  void SetTitle(const std::string& title);
  // Whether window point (x, y) lies on the picture.
  bool OnPicture(int x, int y) const;
  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  // How the desktop portal names this window as a dialog's parent ("x11:XID"); empty elsewhere.
  std::string ParentWindowName() const;

 private:
  void DrawFlash(SDL_Surface* surface);
  void DrawNotice(SDL_Surface* surface);
  // Paints the picture again where an overlay was drawn (`drawn`, on the surface) last time.
  void RestoreCovered(SDL_Surface* surface, const IndexedImage& image, const SDL_Rect& drawn);
  // Draws `area` (picture coordinates) of `image` from the scaler.
  void Paint(SDL_Surface* surface, const IndexedImage& image, const PixelRect& area);
  // Hands the rectangles in changed_ to the display (the whole window the first time).
  void Present(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the surface drawn last; another one means a new size
  IndexedImage shown_;
  PictureScaler scaler_;
  // Kept from frame to frame: the areas scaled, the window's rectangles they became, and the
  // pixels of a surface whose format is not the scaler's.
  std::vector<PixelRect> areas_;
  std::vector<SDL_Rect> changed_;
  std::vector<std::uint32_t> scratch_;
  PixelRect picture_;
  Scaling scaling_ = Scaling::kSharp;
  bool full_ = true;
  bool mapped_ = false;
  bool flash_ = false;
  std::string notice_;
  std::optional<ReadoutOverlay> readout_;
  SDL_Rect readoutDrawn_{0, 0, 0, 0};  // where the readout was drawn last, on the surface
  std::optional<OverviewOverlay> overview_;
  SDL_Rect overviewDrawn_{0, 0, 0, 0};
  bool fullScreen_ = false;
  bool selfMadeFullScreen_ = false;  // resized to the display by hand, without a window manager
  SDL_Rect windowed_{0, 0, 0, 0};
  WindowSize usable_;      // the screen's usable area the window was made for, its frame left out
  std::string startupId_;  // the launcher's startup notification, completed with the first picture
};

}  // namespace kov
