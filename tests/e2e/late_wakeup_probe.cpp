// Sends a message to an SDL window the X server has already destroyed, on an X connection of its
// own, the way SDL's wakeup on its second connection can arrive when the window closes; then
// ends SDL. Exit status 0 when the process lived through it, else what the X error handler made
// of it (Xlib's default handler exits with 1).
//   kovgraph-late-wakeup-probe pass|bare|map
//     pass: a ClientMessage while a LateWakeupsPass lives; bare: the same without one;
//     map:  a MapWindow of the gone window while one lives, an error that is not let pass.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <optional>
#include <string>

#include "host/sdl/X11LateWakeups.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "pass" && mode != "bare" && mode != "map") {
    std::fprintf(stderr, "usage: kovgraph-late-wakeup-probe pass|bare|map\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "late-wakeup-probe: %s\n", SDL_GetError());
    return 3;
  }
  std::optional<kov::LateWakeupsPass> pass;
  if (mode != "bare") pass.emplace();
  SDL_Window* window = SDL_CreateWindow("late wakeup", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "late-wakeup-probe: no X11 window\n");
    return 3;
  }
  ::Display* sdlDisplay = info.info.x11.display;
  const ::Window gone = info.info.x11.window;
  ::Display* own = XOpenDisplay(nullptr);
  if (own == nullptr) return 3;

  SDL_DestroyWindow(window);
  XSync(sdlDisplay, False);  // the window is gone at the server before the message is sent
  if (mode == "map") {
    XMapWindow(own, gone);
  } else {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = gone;
    message.xclient.message_type = XInternAtom(own, "_KOVGRAPH_PROBE", False);
    message.xclient.format = 8;
    XSendEvent(own, gone, False, NoEventMask, &message);
  }
  XSync(own, False);  // the error is read here
  XCloseDisplay(own);
  SDL_Quit();
  pass.reset();
  return 0;
}
