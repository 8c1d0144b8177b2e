#pragma once
// What the window tells an X11 desktop that SDL does not: the icon in every size it has, when
// to leave compositing alone, and that the start a launcher announced is complete. Elsewhere
// (Wayland) these do nothing.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kov {

struct IconImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // row by row, 0xAARRGGBB
};

// _NET_WM_ICON with all the images, so that panels and switchers pick the size they draw.
void SetWindowIcons(SDL_Window* window, const std::vector<IconImage>& icons);

// _NET_WM_BYPASS_COMPOSITOR: asked for in full screen, where it saves a copy of every frame,
// and taken away in a window, where the compositor's shadows and previews belong.
void SetBypassCompositor(SDL_Window* window, bool bypass);

// The freedesktop startup notification: names the window's launch sequence (_NET_STARTUP_ID)
// and sends the "remove" message for `startupId`, so that the launcher's busy pointer ends.
void CompleteStartup(SDL_Window* window, const std::string& startupId);

// The "remove" message's text for a launch sequence, with the id quoted as the protocol quotes.
std::string StartupRemoveMessage(const std::string& startupId);

}  // namespace kov
