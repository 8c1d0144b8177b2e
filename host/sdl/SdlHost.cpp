#include "host/sdl/SdlHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/HandOver.h"
#include "host/ScreenImage.h"
#include "host/sdl/SdlKeys.h"
#include "screen/ErrnoCodes.h"
#include "screen/ProgramEnd.h"
#include "screen/RuntimeError.h"

namespace kov {

namespace {

// Half a period of the cursor's blinking, as on the PC's text screen.
constexpr std::uint64_t kBlinkMilliseconds = 266;
// Often enough that closing the window or a signal ends a long read at once, seldom enough that
// the reading does not slow down.
constexpr std::uint64_t kBusyLookMilliseconds = 50;

bool IsInvisibleDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Unless the user chose the video driver, SDL may only try those that show a window; Wayland
// only where a compositor can be found at all, as its library complains on standard error
// otherwise.
void ChooseVideoDrivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

}  // namespace

SdlHost::SdlHost() {
  // An idle viewer has no reason to keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "kovgraph");
  ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    signals_.Stop();
    throw DisplayUnavailable(SDL_GetError());
  }
  running_ = true;
  // Without a display SDL settles for a driver that draws where nobody can see it.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && IsInvisibleDriver(driver)) {
    std::string failure = std::string("only SDL's '") + driver + "' video driver, which shows nothing, is available";
    signals_.Stop();
    SDL_Quit();
    running_ = false;
    throw DisplayUnavailable(failure);
  }
  try {
    window_ = std::make_unique<SdlWindow>("kovgraph");
  } catch (...) {
    signals_.Stop();
    SDL_Quit();
    running_ = false;
    throw;
  }
  SDL_StartTextInput();
  blinkEpoch_ = SDL_GetTicks64();
}

SdlHost::~SdlHost() { ShutDown(); }

void SdlHost::ShutDown() {
  if (!running_) return;
  signals_.Stop();
  beeper_.ShutDown();
  window_.reset();
  SDL_Quit();
  running_ = false;
}

void SdlHost::Handle(const SDL_Event& event, const HostView& machine) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramExit{0};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw ProgramExit{0};
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: shown_.reset(); break;
        default: break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      window_->RecreateTexture();
      shown_.reset();
      break;
    case SDL_RENDER_TARGETS_RESET: shown_.reset(); break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      if (IsFullScreenToggle(k.sym, k.mod)) {
        if (event.key.repeat == 0) window_->ToggleFullScreen();
        shown_.reset();
        break;
      }
      if (std::optional<MachineKey> key = KeyForKeyDown(k.scancode, k.sym, k.mod)) {
        PushKey(machine.keyboard, *key);
        blinkEpoch_ = SDL_GetTicks64();
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char code : CodesForText(event.text.text)) {
        machine.keyboard.PushCharacter(static_cast<std::uint8_t>(code));
        blinkEpoch_ = SDL_GetTicks64();
      }
      break;
    default: break;
  }
}

void SdlHost::TakePendingEvents(const HostView& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, machine);
}

void SdlHost::WaitForEvents(const HostView& machine, int milliseconds) {
  SDL_Event event;
  const int got = milliseconds < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, milliseconds);
  if (got != 0) {
    Handle(event, machine);
  } else if (milliseconds < 0) {
    // Without a time limit only a broken event queue returns empty-handed; waiting again would spin.
    std::cerr << "kovgraph: the window stopped delivering events: " << SDL_GetError() << "\n";
    throw ProgramExit{1};
  }
  TakePendingEvents(machine);
}

bool SdlHost::NeedsBlinking(const Display& display) {
  if (display.mode != 0) return false;  // the graphics screen has neither cursor nor blinking cells
  if (display.cursor.visible) return true;
  if (blinkScanGeneration_ != display.generation) {
    blinkScanGeneration_ = display.generation;
    blinkingCells_ = false;
    if (display.blinkEnabled) {
      for (int row = 1; row <= kTextRows && !blinkingCells_; ++row) {
        for (int column = 1; column <= Display::kColumns; ++column) {
          if ((display.At(row, column).attribute & 0x80) != 0) {
            blinkingCells_ = true;
            break;
          }
        }
      }
    }
  }
  return blinkingCells_;
}

bool SdlHost::BlinkPhaseOn() const { return ((SDL_GetTicks64() - blinkEpoch_) / kBlinkMilliseconds) % 2 == 0; }

int SdlHost::NextWakeUp(const Display& display) {
  int wake = -1;
  if (NeedsBlinking(display)) {
    const std::uint64_t elapsed = SDL_GetTicks64() - blinkEpoch_;
    wake = static_cast<int>(kBlinkMilliseconds - elapsed % kBlinkMilliseconds);
  }
  const int audio = beeper_.MillisecondsUntilIdle();
  if (audio >= 0) wake = wake < 0 ? audio : std::min(wake, audio);
  return wake < 0 ? -1 : std::max(wake, 1);
}

void SdlHost::ShowIfChanged(const Display& display) {
  const bool phase = NeedsBlinking(display) ? BlinkPhaseOn() : true;
  const Shown now{display.generation, display.cursor.visible && phase, phase};
  if (shown_ && *shown_ == now) return;
  RenderOptions options;
  options.blinkVisible = phase;
  options.cursorVisible = now.cursorOn;
  window_->Show(RenderScreen(display, options));
  shown_ = now;
}

void SdlHost::ThrowIfEnded() const {
  if (!running_) throw ProgramExit{1};
  if (QuitOnSignals::Requested()) throw ProgramExit{0};
}

void SdlHost::WaitForKey(const HostView& machine) {
  ThrowIfEnded();
  TakePendingEvents(machine);
  while (!machine.keyboard.HasKey()) {
    ShowIfChanged(machine.display);
    beeper_.CloseWhenDone();
    WaitForEvents(machine, NextWakeUp(machine.display));
  }
}

void SdlHost::Pause(const HostView& machine, int seconds) {
  ThrowIfEnded();
  if (machine.keyboard.HasKey()) return;
  TakePendingEvents(machine);
  if (machine.keyboard.HasKey()) return;
  if (seconds <= 0) {
    WaitForKey(machine);
    return;
  }
  const std::uint64_t deadline = SDL_GetTicks64() + static_cast<std::uint64_t>(seconds) * 1000;
  for (;;) {
    ShowIfChanged(machine.display);
    beeper_.CloseWhenDone();
    const std::uint64_t now = SDL_GetTicks64();
    if (now >= deadline) return;
    int wait = static_cast<int>(deadline - now);
    const int wake = NextWakeUp(machine.display);
    if (wake >= 0) wait = std::min(wait, wake);
    WaitForEvents(machine, wait);
    if (machine.keyboard.HasKey()) return;
  }
}

void SdlHost::WhileBusy(const HostView& machine) {
  ThrowIfEnded();
  const std::uint64_t now = SDL_GetTicks64();
  if (now - lastBusyLook_ < kBusyLookMilliseconds) return;
  lastBusyLook_ = now;
  TakePendingEvents(machine);
  ShowIfChanged(machine.display);
}

void SdlHost::Beep() {
  if (running_) beeper_.Beep();
}

void SdlHost::HandOver(const std::string& path) {
  const std::string program = ProgramPath(path);
  // Refused before anything is shut down, so that the program goes on showing the error.
  if (int code = ProgramStartError(program); code != 0) Raise(code, "RunProgram");
  ShutDown();
  ReplaceProcess(program);
  // The window is gone by now: all that is left is to say so.
  const int error = errno;
  std::cerr << "kovgraph: " << path << " could not be started: " << ErrorMessage(ProgramStartErrorCode(error)) << " ("
            << std::strerror(error) << ")\n";
  throw ProgramExit{1};
}

}  // namespace kov
