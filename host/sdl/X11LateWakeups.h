#pragma once
// SDL wakes its own wait for events with a ClientMessage to the window, sent on a second X
// connection of its own, and it sends one for the close event itself. That message can reach the
// X server only after the main connection's DestroyWindow: the BadWindow it earns is read when
// SDL_Quit closes that connection, and SDL's error handler ends in Xlib's default one, which
// exits the process with status 1, a clean close reported as a failure. While a
// `LateWakeupsPass` lives, those errors pass; every other goes to the handler there was before.
// Nothing where SDL runs on another video driver.
namespace kov {

// Whether an X error (its request's major opcode and its error code) is such a ClientMessage's:
// BadWindow on X_SendEvent. Sent to a window that is gone, a message has nobody left to read it.
bool IsLateWakeupError(int requestCode, int errorCode);

class LateWakeupsPass {
 public:
  // After SDL_Init (whose X11 driver installs its handler then); before SDL_Quit ends.
  LateWakeupsPass();
  ~LateWakeupsPass();
  LateWakeupsPass(const LateWakeupsPass&) = delete;
  LateWakeupsPass& operator=(const LateWakeupsPass&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace kov
