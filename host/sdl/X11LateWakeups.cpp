/*
 * Puts an Xlib error handler in front of the one already set, swallows the late wakeups' errors
 * and forwards the rest. Xlib's handler takes no user pointer, so the one to forward to is kept in
 * a global.
 */
#include "host/sdl/X11LateWakeups.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace kov {

namespace {

XErrorHandler gBefore = nullptr;

int PassLateWakeups(Display* display, XErrorEvent* error) {
  if (IsLateWakeupError(error->request_code, error->error_code)) return 0;
  // Null once the pass has ended, when a handler installed later may still call this one.
  return gBefore != nullptr ? gBefore(display, error) : 0;
}

}  // namespace

bool IsLateWakeupError(int requestCode, int errorCode) { return requestCode == X_SendEvent && errorCode == BadWindow; }

LateWakeupsPass::LateWakeupsPass() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // A second pass stays out: saving our own handler in gBefore would make it call itself without
  // end.
  if (driver == nullptr || std::strcmp(driver, "x11") != 0 || gBefore != nullptr) return;
  gBefore = XSetErrorHandler(PassLateWakeups);
  installed_ = true;
}

LateWakeupsPass::~LateWakeupsPass() {
  if (!installed_) return;
  // Put back only our own: a handler installed after ours stays.
  const XErrorHandler current = XSetErrorHandler(gBefore);
  if (current != PassLateWakeups) XSetErrorHandler(current);
  gBefore = nullptr;
}

}  // namespace kov
