#include "host/sdl/DesktopCheck.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace kov {

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    // An EWMH window manager names its check window on the root window (and on that window).
    ::Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    // The predefined atom's macro is an old-style cast; asking for it by name gives the same.
    const Atom windowType = XInternAtom(display, "WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False, windowType, &type,
                                          &format, &count, &left, &data);
    const bool found = status == Success && type == windowType && count == 1;
    if (data != nullptr) XFree(data);
    return found;
  }
#endif
  // Wayland and the rest always have a compositor that manages the window.
  return true;
}

}  // namespace kov
