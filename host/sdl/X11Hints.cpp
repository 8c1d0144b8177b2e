/*
 * Sets window properties and sends startup messages straight through Xlib, on the display
 * connection that SDL already holds. Each call first looks up the X11 handles behind the SDL
 * window and returns without effect when there are none. Requests are flushed at the end of each
 * call, since Xlib would otherwise hold them in its buffer. A build without SDL's X11 driver gets
 * empty functions with the same signatures, so callers need no condition of their own.
 */
#include "host/sdl/X11Hints.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace kov {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
struct X11Window {
  ::Display* display = nullptr;
  ::Window window = 0;
};

// The X11 display and window behind an SDL window; no display where SDL uses another driver.
X11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the structure to know its layout, so it must be filled in before
  // SDL_GetWindowWMInfo is called.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}
#endif

}  // namespace

std::string StartupRemoveMessage(const std::string& startupId) {
  std::string quoted;
  for (char c : startupId) {
    // A quote or backslash inside the id would end or distort the quoted value: a"b goes out as
    // ID="a\"b".
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return "remove: ID=\"" + quoted + "\"";
}

#if defined(SDL_VIDEO_DRIVER_X11)

void SetWindowIcons(SDL_Window* window, const std::vector<IconImage>& icons) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr || icons.empty()) return;
  // Xlib takes 32-bit property items as longs, whatever a long's size.
  std::vector<long> data;
  // The images follow one another in a single array, each as width, height and then its pixels, so
  // a 16 by 16 icon takes 2 + 256 = 258 items.
  for (const IconImage& icon : icons) {
    data.push_back(icon.width);
    data.push_back(icon.height);
    for (std::uint32_t pixel : icon.argb) data.push_back(static_cast<long>(pixel));
  }
  const Atom property = XInternAtom(x.display, "_NET_WM_ICON", False);
  const Atom cardinal = XInternAtom(x.display, "CARDINAL", False);
  XChangeProperty(x.display, x.window, property, cardinal, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(x.display);
}

void SetBypassCompositor(SDL_Window* window, bool bypass) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr) return;
  const Atom property = XInternAtom(x.display, "_NET_WM_BYPASS_COMPOSITOR", False);
  if (bypass) {
    const long on = 1;
    XChangeProperty(x.display, x.window, property, XInternAtom(x.display, "CARDINAL", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&on), 1);
  } else {
    // Deleting the property withdraws the request altogether instead of leaving a value behind.
    XDeleteProperty(x.display, x.window, property);
  }
  XFlush(x.display);
}

void CompleteStartup(SDL_Window* window, const std::string& startupId) {
  const X11Window x = X11Of(window);
  if (x.display == nullptr || startupId.empty()) return;
  const Atom utf8 = XInternAtom(x.display, "UTF8_STRING", False);
  XChangeProperty(x.display, x.window, XInternAtom(x.display, "_NET_STARTUP_ID", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(startupId.data()), static_cast<int>(startupId.size()));

  // The message goes to the root window in pieces of 20 bytes, the first as ..._BEGIN, the
  // text ended by a zero byte; its window is one of the sender's own that nothing else uses.
  const std::string text = StartupRemoveMessage(startupId) + '\0';
  const ::Window root = XDefaultRootWindow(x.display);
  // The window is never mapped, so it does not appear; it only supplies an id by which a receiver
  // can tell which pieces belong together.
  const ::Window sender = XCreateSimpleWindow(x.display, root, -100, -100, 1, 1, 0, 0, 0);
  const Atom begin = XInternAtom(x.display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(x.display, "_NET_STARTUP_INFO", False);
  // A 10-character id with nothing to escape makes 23 characters of text and the zero byte, 24 in
  // all: one BEGIN message of 20 bytes, then one of 4.
  for (std::size_t at = 0; at < text.size(); at += 20) {
    // Zeroed for each piece, so that the unused bytes after a short last piece are zero.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = x.display;
    event.xclient.window = sender;
    event.xclient.message_type = at == 0 ? begin : more;
    event.xclient.format = 8;
    std::memcpy(event.xclient.data.b, text.data() + at, std::min<std::size_t>(20, text.size() - at));
    XSendEvent(x.display, root, False, PropertyChangeMask, &event);
  }
  XDestroyWindow(x.display, sender);
  XFlush(x.display);
}

#else

void SetWindowIcons(SDL_Window*, const std::vector<IconImage>&) {}
void SetBypassCompositor(SDL_Window*, bool) {}
void CompleteStartup(SDL_Window*, const std::string&) {}

#endif

}  // namespace kov
