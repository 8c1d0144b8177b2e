#pragma once
// The one window the machine's screen is shown in: a 640 by 480 (4:3) area scaled by a whole
// factor, nearest-neighbour, centred with black bands; the 640 by 400 text screen sits in the
// middle of that area so the window keeps its size and place when the display mode changes.
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "host/ScreenImage.h"

namespace kov {

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};

// Where an image of imageWidth by imageHeight pixels goes in an output of outputWidth by
// outputHeight pixels: the 640 by 480 area scaled by the largest whole factor that fits (shrunk
// to fit when not even 640 by 480 does), centred, and the image centred in that area.
Placement PlaceImage(int outputWidth, int outputHeight, int imageWidth, int imageHeight);

// The scale of the window at start: the largest whole multiple of 640 by 480 that fits the
// desktop's usable area, at least 1.
int InitialScale(int usableWidth, int usableHeight);

// No window can be opened (no display, or the display refuses one).
struct DisplayUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SdlWindow {
 public:
  explicit SdlWindow(const char* title);  // throws DisplayUnavailable
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Draws the image into the window and presents it.
  void Show(const IndexedImage& image);
  void ToggleFullScreen();
  // The textures were lost with the rendering device; they are made again.
  void RecreateTexture();
  std::uint32_t Id() const { return SDL_GetWindowID(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace kov
